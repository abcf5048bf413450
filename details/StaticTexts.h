#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

#include "app/PlainText.h"

namespace ktv {

// The sunken static texts the properties windows are made of: value cells (centred) and
// captions (right-aligned unless said otherwise), placed at fixed positions. The cells show names
// and paths from the scenery as they are written.
inline QLabel* SunkenText(QWidget* parent, const QString& text, const QRect& bounds,
                          Qt::Alignment alignment, const char* objectName = nullptr) {
  auto* label = new PlainLabel(text, parent);
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setGeometry(bounds);
  if (objectName != nullptr) label->setObjectName(QString::fromLatin1(objectName));
  return label;
}

inline QLabel* Cell(QWidget* parent, const char* objectName, const QRect& bounds) {
  return SunkenText(parent, QString(), bounds, Qt::AlignHCenter, objectName);
}

inline QLabel* Caption(QWidget* parent, const QString& text, const QRect& bounds,
                       Qt::Alignment alignment = Qt::AlignRight) {
  return SunkenText(parent, text, bounds, alignment);
}

}  // namespace ktv
