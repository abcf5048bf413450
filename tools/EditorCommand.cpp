#include "EditorCommand.h"

namespace ktv {

QString ExpandEditorParameters(const QString& parameterTemplate, const QString& sceneryFile) {
  const QString params = parameterTemplate.isEmpty() ? QStringLiteral("%f") : parameterTemplate;
  QString expanded;
  qsizetype from = 0;
  for (qsizetype at = params.indexOf(u"%f"); at >= 0; at = params.indexOf(u"%f", from)) {
    expanded += params.mid(from, at - from);
    expanded += sceneryFile;
    from = at + 2;
  }
  expanded += params.mid(from);
  return expanded;
}

}  // namespace ktv
