#pragma once

// The installed images the readers compare a sheet with, decoded from the application's
// "images" directory. They are read anew for every sheet, so that a repaired
// installation is picked up without a restart.

#include "recognition/ReadWarning.h"
#include "recognition/StudentCodeReader.h"

#include <QString>

#include <functional>
#include <memory>

namespace markvell {

// The filled-bubble image, prepared for the bubble detector; empty, after the warning
// "Warning: Files damaged or missing. Please, reinstall and try again", when it cannot
// be decoded.
cv::Mat loadBubbleTemplate(const QString& applicationDir, const WarningSink& warn);

// The ten digit templates, prepared; each one that cannot be decoded is left empty
// after its own warning "Some files are missing. Reinstall the appliction.".
DigitTemplates loadDigitTemplates(const QString& applicationDir, const WarningSink& warn);

class DigitClassifier;
// The code's handwriting classifier, read once and shared while its file stays the same;
// empty, after the same warning as a digit template's, when it cannot be read.
std::shared_ptr<const DigitClassifier> loadDigitClassifier(const QString& applicationDir, const WarningSink& warn);

} // namespace markvell
