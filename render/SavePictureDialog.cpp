#include "SavePictureDialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "PictureExport.h"
#include "model/WindowsPath.h"

namespace ktv {

namespace {

std::filesystem::path PathOf(const QString& name) {
  return PathFromUtf8(name.toStdString());
}

QString NameOf(const std::filesystem::path& path) {
  return QString::fromStdString(PathToUtf8(path));
}

// The dialog names the file it accepts by the picture naming rule before accepting, so that its
// own overwrite question is asked about the file that will really be written ("mapa" typed with
// the GIF filter asks about "mapa.gif").
class SavePictureDialog : public QFileDialog {
 public:
  SavePictureDialog(QWidget* parent, const QStringList& filters)
      : QFileDialog(parent, QStringLiteral("Zapisz mapę jako...")), filters_(filters) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    setNameFilters(filters_);
    setOption(QFileDialog::DontConfirmOverwrite, false);
  }

  std::optional<PictureTarget> target() const {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    return ChoosePictureTarget(PathOf(files.first()), filterFormat());
  }

  void accept() override {
    const QStringList files = selectedFiles();
    // A folder typed into the name field is opened by the dialog, not named.
    if (files.size() == 1 && !QFileInfo(files.first()).isDir()) {
      const std::optional<PictureTarget> chosen = target();
      if (chosen && NameOf(chosen->path) != files.first()) selectFile(NameOf(chosen->path));
    }
    QFileDialog::accept();
  }

 private:
  std::optional<PictureFormat> filterFormat() const {
    return PictureFormatForFilterIndex(static_cast<int>(filters_.indexOf(selectedNameFilter())) +
                                       1);
  }

  QStringList filters_;
};

}  // namespace

std::optional<PictureTarget> AskPictureTarget(QWidget* parent) {
  SavePictureDialog dialog(parent, PictureSaveFilters());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.target();
}

}  // namespace ktv
