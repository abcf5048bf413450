/*
 * Draws the program's own 32-pixel cursor pictures, reads Windows cursor or icon files that may
 * replace them, and keeps the result per slot. CursorSlots fills slots 1 to 13 with the drawn
 * pictures when it is built. loadCursorFiles then overwrites any slot whose file reads well, marks
 * it as from a file and drops its cached QCursor. cursor() builds that QCursor only on first use,
 * so the GUI is needed only then. Slots 20 to 22 get the system wait cursor, and every other slot
 * gets the system arrow.
 */
#include "CursorSlots.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace ktv {

namespace {

// Every drawn picture is this square; Arrow turns about its middle, (16, 16).
constexpr int kSize = 32;
// Cursor files are a few kilobytes; a larger file is not worth reading.
constexpr qint64 kMaxCursorFileSize = 1024 * 1024;

// Transparent, so only the drawn shapes show. It is the same format ReadCursorFile converts file
// pictures to.
QImage NewPicture() {
  QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Rounds each coordinate, then holds it inside the image. For example, x = 40 in a 32-wide image
// becomes 31, and -0.4 becomes 0.
QPoint Clamped(QPointF point, const QSize& size) {
  return QPoint(std::clamp(static_cast<int>(std::lround(point.x())), 0, size.width() - 1),
                std::clamp(static_cast<int>(std::lround(point.y())), 0, size.height() - 1));
}

// Black outline and white body: visible on the green map, on black and on white alike.
void DrawShape(QPainter& painter, const QPainterPath& path) {
  painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::white);
  painter.drawPath(path);
}

QPainterPath RoundedRect(qreal x, qreal y, qreal width, qreal height, qreal radius) {
  QPainterPath path;
  path.addRoundedRect(QRectF(x, y, width, height), radius, radius);
  return path;
}

enum class Sign { None, Plus, Minus };

// The lens is centred at (12.5, 12.5), and the hot spot (12, 12) is that centre. Each black stroke
// lies over a wider white one.
CursorPicture Magnifier(Sign sign) {
  QImage image = NewPicture();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(12.5, 12.5);
  const qreal radius = 8.5;
  // The handle, then the lens over its end; each with a white rim for dark maps.
  painter.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(19, 19), QPointF(28, 28));
  painter.setPen(QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(19, 19), QPointF(28, 28));
  painter.setPen(QPen(Qt::white, 5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(QPen(Qt::black, 2.5));
  painter.setBrush(Qt::white);
  painter.drawEllipse(centre, radius, radius);
  painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
  // The horizontal bar serves both signs; Plus adds the vertical bar across it.
  if (sign != Sign::None) painter.drawLine(QPointF(8, 12.5), QPointF(17, 12.5));
  if (sign == Sign::Plus) painter.drawLine(QPointF(12.5, 8), QPointF(12.5, 17));
  painter.end();
  return {image, QPoint(12, 12)};
}

// Hot spot is the picture's middle. A closed hand has a shorter thumb, finger tops lower down and
// a taller palm.
CursorPicture Hand(bool closed) {
  QImage image = NewPicture();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Drawn back to front: thumb, fingers, palm; the palm's outline then reads as the knuckles.
  QPainterPath thumb = RoundedRect(0, -1.8, closed ? 5 : 9, 3.6, 1.8);
  DrawShape(painter, QTransform().translate(9.5, closed ? 19 : 21).rotate(-130).map(thumb));
  // Row 0 is the open hand and row 1 the closed one. Finger i spans x 8.4+4i to 11.8+4i and ends
  // at y 18, which the palm drawn afterwards covers.
  const qreal fingerTops[2][4] = {{6, 4, 5, 8}, {10, 9, 9, 10}};
  for (int i = 0; i < 4; ++i) {
    const qreal top = fingerTops[closed ? 1 : 0][i];
    DrawShape(painter, RoundedRect(8.4 + 4 * i, top, 3.4, 18 - top, 1.7));
  }
  DrawShape(painter, closed ? RoundedRect(8, 13, 16, 13, 4) : RoundedRect(8, 15, 16, 12, 4));
  painter.end();
  return {image, QPoint(16, 16)};
}

// An arrow from the centre towards `degrees` (0 right, 90 down: screen coordinates), pointing
// with its tip.
CursorPicture Arrow(qreal degrees) {
  QImage image = NewPicture();
  QPainterPath arrow;  // pointing right, tip at (12, 0)
  arrow.moveTo(12, 0);
  arrow.lineTo(3, -8);
  arrow.lineTo(3, -3);
  arrow.lineTo(-10, -3);
  arrow.lineTo(-10, 3);
  arrow.lineTo(3, 3);
  arrow.lineTo(3, 8);
  arrow.closeSubpath();
  // The tip, 12 pixels right of the origin, lands 12 pixels from (16, 16) towards `degrees`. For 0
  // that is (28, 16); for 180 it is (4, 16).
  const QTransform transform = QTransform().translate(16, 16).rotate(degrees);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(Qt::white);
  painter.drawPath(transform.map(arrow));
  painter.end();
  return {image, Clamped(transform.map(QPointF(12, 0)), image.size())};
}

// Little-endian. Bytes `at` and `at + 1` must exist; the callers read no further than offset 13,
// inside the 22 bytes checked below.
quint16 ReadU16(const QByteArray& bytes, int at) {
  return static_cast<quint16>(static_cast<uchar>(bytes[at]) |
                              (static_cast<uchar>(bytes[at + 1]) << 8));
}

}  // namespace

// Slots 6 to 13 point at the edge or corner named beside each case.
CursorPicture BuiltInCursorPicture(int slot) {
  switch (slot) {
    case 1:
      return Magnifier(Sign::Plus);
    case 2:
      return Magnifier(Sign::Minus);
    case 3:
      return Hand(false);
    case 4:
      return Hand(true);
    case 5:
      return Magnifier(Sign::None);
    case 6:
      return Arrow(180);  // left edge
    case 7:
      return Arrow(0);  // right edge
    case 8:
      return Arrow(270);  // top edge
    case 9:
      return Arrow(90);  // bottom edge
    case 10:
      return Arrow(225);  // top-left corner
    case 11:
      return Arrow(135);  // bottom-left corner
    case 12:
      return Arrow(315);  // top-right corner
    case 13:
      return Arrow(45);  // bottom-right corner
    // An empty picture with hot spot (0, 0).
    default:
      return {};
  }
}

std::optional<CursorPicture> ReadCursorFile(const QString& path) {
  QFile file(path);
  // Stops when the file cannot be opened or is over the size limit.
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxCursorFileSize) return std::nullopt;
  QByteArray bytes = file.readAll();
  // The directory of an icon or cursor file: reserved 0, type 1 (icon) or 2 (cursor), count,
  // then 16-byte entries whose 5th and 7th bytes hold a cursor's hot spot.
  constexpr int kHeaderAndOneEntry = 6 + 16;
  // Needs at least 22 bytes, so every offset read below is present.
  if (bytes.size() < kHeaderAndOneEntry) return std::nullopt;
  const quint16 type = ReadU16(bytes, 2);
  // Accepts only a reserved word of 0, type 1 or 2, and a nonzero count.
  if (ReadU16(bytes, 0) != 0 || (type != 1 && type != 2) || ReadU16(bytes, 4) == 0) {
    return std::nullopt;
  }
  QBuffer buffer(&bytes);
  // The format is named here, so a name such as "c1.w9x" still reads.
  QImageReader reader(&buffer, type == 2 ? "cur" : "ico");
  const QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  // Only the first entry's hot spot is used: offsets 10 and 12 are its 5th and 7th bytes. For an
  // icon it is the centre, e.g. (16, 16) for a 32 by 32 picture.
  const QPointF hotSpot = type == 2 ? QPointF(ReadU16(bytes, 10), ReadU16(bytes, 12))
                                    : QPointF(image.width() / 2, image.height() / 2);
  // A file may give a hot spot outside its picture, so it is clamped.
  return CursorPicture{image.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                       Clamped(hotSpot, image.size())};
}

// Slot 0 keeps an empty picture.
CursorSlots::CursorSlots() {
  for (int slot = kFirstNavigation; slot <= kLastNavigation; ++slot) {
    slots_[slot].picture = BuiltInCursorPicture(slot);
  }
}

void CursorSlots::loadCursorFiles(const QString& programFolder) {
  const QDir folder(programFolder);
  QHash<QString, QString> byLowerName;
  // The folder is listed once, hidden files included, for the case-insensitive lookup below.
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
    byLowerName.insert(name.toLower(), name);
  }
  for (int slot = kFirstNavigation; slot <= kLastNavigation; ++slot) {
    const QString wanted = QStringLiteral("c%1.w9x").arg(slot);
    // The exact name is tried first. Otherwise the lower-cased lookup is used; when two names
    // differ only in case, the one listed last wins. A name that is not found gives an empty
    // string.
    const QString name = folder.exists(wanted) ? wanted : byLowerName.value(wanted);
    if (name.isEmpty()) continue;
    if (std::optional<CursorPicture> picture = ReadCursorFile(folder.filePath(name))) {
      slots_[slot].picture = std::move(*picture);
      slots_[slot].fromFile = true;
      // Dropping the cached cursor makes the next cursor() build it from the new picture.
      slots_[slot].cursor.reset();
    }
  }
}

QCursor CursorSlots::cursor(int slot) const {
  if (slot >= kFirstNavigation && slot <= kLastNavigation) {
    const Slot& s = slots_[slot];
    // The QCursor is cached in a mutable field, so a const call can fill it.
    if (!s.cursor) {
      s.cursor = QCursor(QPixmap::fromImage(s.picture.image), s.picture.hotSpot.x(),
                         s.picture.hotSpot.y());
    }
    return *s.cursor;
  }
  // Slot 0 and slots 14 to 19 fall through to the arrow.
  if (slot == kLoading || slot == kRecalculating || slot == kRepainting) {
    return QCursor(Qt::WaitCursor);
  }
  return QCursor(Qt::ArrowCursor);
}

const CursorPicture* CursorSlots::picture(int slot) const {
  if (slot < kFirstNavigation || slot > kLastNavigation) return nullptr;
  // Points into this object, so it shows any picture a later loadCursorFiles puts there.
  return &slots_[slot].picture;
}

bool CursorSlots::fromFile(int slot) const {
  return slot >= kFirstNavigation && slot <= kLastNavigation && slots_[slot].fromFile;
}

}  // namespace ktv
