#pragma once

#include <QImage>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string_view>

#include "PaintMap.h"
#include "PictureFiles.h"

namespace ktv {

inline constexpr int kMinPictureSide = 10;
inline constexpr int kMaxPictureSide = 3000;
inline constexpr int kDefaultPictureWidth = 800;
inline constexpr int kDefaultPictureHeight = 600;

// A side of a saved picture from the text of its size field: a text that is not a whole number
// counts as 10, and the value is held to 10 .. 3000.
int PictureSideFromText(std::string_view text);

// The save dialog's filter entries, in the order of their indexes (1 BMP, 2 GIF, 3 JPEG, 4 PNG).
QStringList PictureSaveFilters();

// The format of the save dialog's filter entry: 1 BMP, 2 GIF, 3 JPEG, 4 PNG; nothing for any
// other.
std::optional<PictureFormat> PictureFormatForFilterIndex(int index);

// The picture a save writes: width x height, the background colour, the map of `view` (widened
// in place to the picture's aspect, as every paint of the main view does) without highlight and
// not in print mode, and the title line at (5, 5) in black over it. Sides outside 10 .. 3000 are
// held to that range.
// `paintResult`, when given, receives how the paint went.
QImage ComposeSavedPicture(int width, int height, SceneryExtents& view,
                           const MapPaintContext& context, PaintResult* paintResult = nullptr);

// Composes and writes; the target is replaced only when the whole file is written. Throws
// FileWriteError (with the platform's reason) or the encoder's error.
void SavePicture(const std::filesystem::path& target, PictureFormat format, int width, int height,
                 SceneryExtents& view, const MapPaintContext& context);

}  // namespace ktv
