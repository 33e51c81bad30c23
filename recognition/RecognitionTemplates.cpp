#include "recognition/RecognitionTemplates.h"

#include <QCoreApplication>

#include "recognition/BubbleDetector.h"
#include "recognition/DigitClassifier.h"
#include "recognition/SheetImageFile.h"

namespace markvell {

namespace {
void tell(const WarningSink& warn, ReadWarning::Icon icon, const QString& text)
{
    if (warn)
        warn({icon, text});
}

QString imagePath(const QString& applicationDir, const char* fileName)
{
    return applicationDir + QStringLiteral("/images/") + QLatin1String(fileName);
}
} // namespace

cv::Mat loadBubbleTemplate(const QString& applicationDir, const WarningSink& warn)
{
    const cv::Mat decoded = decodeSheetImage(imagePath(applicationDir, "variant_filled.png"));
    if (decoded.empty()) {
        tell(warn, ReadWarning::Icon::Warning,
             QCoreApplication::translate("markvell",
                                         "Warning: Files damaged or missing. Please, reinstall and try again"));
        return cv::Mat();
    }
    return binaryBubbleTemplate(decoded);
}

DigitTemplates loadDigitTemplates(const QString& applicationDir, const WarningSink& warn)
{
    static const char* const files[] = {"zero_new.png",  "one_new.png",  "two_new.png", "three_new.png",
                                        "four_new.png",  "five_new.png", "six_new.png", "seven_new.png",
                                        "eight_new.png", "nine_new.png"};
    DigitTemplates templates;
    for (int digit = 0; digit < 10; ++digit) {
        const cv::Mat decoded = decodeSheetImage(imagePath(applicationDir, files[digit]));
        if (decoded.empty())
            tell(warn, ReadWarning::Icon::None,
                 QCoreApplication::translate("markvell", "Some files are missing. Reinstall the appliction."));
        else
            templates[digit] = binaryDigitTemplate(decoded);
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
