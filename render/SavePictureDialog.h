#pragma once

#include <optional>

#include "PictureFiles.h"

class QWidget;

namespace ktv {

// The save dialog "Zapisz mapę jako..." with the picture filters (BMP, GIF, JPEG, PNG). Returns
// the file to write and its format by the one naming rule of pictures (ChoosePictureTarget): a
// known extension decides the format, any other name gets the selected filter's extension. The
// dialog asks before overwriting the file under that final name. Nothing when cancelled.
std::optional<PictureTarget> AskPictureTarget(QWidget* parent);

}  // namespace ktv
