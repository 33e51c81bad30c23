/*
 * Loads the installed pictures and the digit classifier that sheets are compared with, and reports
 * what cannot be loaded. The two template loaders build a path under the images directory and pass
 * it with a preparing function to installedTemplate; the classifier comes from
 * DigitClassifier::installed. A failure goes to the caller's sink but does not stop the load, so
 * callers must still test the result for an empty matrix or a null pointer.
 */
#include "recognition/RecognitionTemplates.h"

#include <QCoreApplication>

#include "recognition/BubbleDetector.h"
#include "recognition/DigitClassifier.h"
#include "recognition/InstalledFiles.h"
#include "recognition/SheetImageFile.h"

namespace markvell {

namespace {
void tell(const WarningSink& warn, ReadWarning::Icon icon, const QString& text)
{
    // The sink may be empty; a failure then shows only in the loader's return value.
    if (warn)
        warn({icon, text});
}

QString imagePath(const QString& applicationDir, const char* fileName)
{
    return applicationDir + QStringLiteral("/images/") + QLatin1String(fileName);
}

// A template made from an installed picture by prepare, decoded once; each caller gets a
// copy of its own. Empty when the picture cannot be decoded.
cv::Mat installedTemplate(const QString& path, cv::Mat (*prepare)(const cv::Mat&))
{
    const auto made = installed<cv::Mat>(path, [&]() -> std::shared_ptr<const cv::Mat> {
        const cv::Mat decoded = decodeSheetImage(path);
        // Null stands for a failed decode, so prepare never runs on an empty picture.
        return decoded.empty() ? nullptr : std::make_shared<const cv::Mat>(prepare(decoded));
    });
    // Copying a cv::Mat shares its pixels even from a const one, so without the clone a caller's
    // drawing would change the kept template.
    return made ? made->clone() : cv::Mat();
}
} // namespace

cv::Mat loadBubbleTemplate(const QString& applicationDir, const WarningSink& warn)
{
    cv::Mat bubble = installedTemplate(imagePath(applicationDir, "variant_filled.png"),
                                       [](const cv::Mat& picture) { return binaryBubbleTemplate(picture); });
    if (bubble.empty())
        tell(warn, ReadWarning::Icon::Warning,
             QCoreApplication::translate("markvell",
                                         "Warning: Files damaged or missing. Please, reinstall and try again"));
    return bubble;
}

DigitTemplates loadDigitTemplates(const QString& applicationDir, const WarningSink& warn)
{
    // The position is the digit: files[3], "three_new.png", fills templates[3], so reordering the
    // names would make digits read wrongly.
    static const char* const files[] = {"zero_new.png",  "one_new.png",  "two_new.png", "three_new.png",
                                        "four_new.png",  "five_new.png", "six_new.png", "seven_new.png",
                                        "eight_new.png", "nine_new.png"};
    DigitTemplates templates;
    for (int digit = 0; digit < 10; ++digit) {
        templates[digit] = installedTemplate(imagePath(applicationDir, files[digit]),
                                             [](const cv::Mat& picture) { return binaryDigitTemplate(picture); });
        // The loop goes on after a failure, so the other digits keep their indexes; two
        // undecodable pictures give two warnings.
        if (templates[digit].empty())
            tell(warn, ReadWarning::Icon::None,
                 QCoreApplication::translate("markvell", "Some files are missing. Reinstall the appliction."));
    }
    return templates;
}

std::shared_ptr<const DigitClassifier> loadDigitClassifier(const QString& applicationDir, const WarningSink& warn)
{
    auto classifier = DigitClassifier::installed(applicationDir);
    if (!classifier)
        tell(warn, ReadWarning::Icon::None,
             QCoreApplication::translate("markvell", "Some files are missing. Reinstall the appliction."));
    return classifier;
}

} // namespace markvell
