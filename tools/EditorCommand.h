#pragma once

#include <QString>

namespace ktv {

// The parameters an editor is started with: its parameter template ("%f" when empty) with every
// "%f" replaced by the scenery file, as written (no quotes added, the inserted path not searched
// again).
QString ExpandEditorParameters(const QString& parameterTemplate, const QString& sceneryFile);

}  // namespace ktv
