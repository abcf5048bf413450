/*
 * Turns a Scenery's trainsets into the TrainsetNode tree and answers questions about a selection
 * in that tree. BuildTrainsetNodes converts names from CP1250 and derives each trainset's picture
 * from its vehicles' kinds. Every selection function goes through NodeOf, so a missing or
 * out-of-range selection gives an empty text or false.
 */
#include "TrainsetTree.h"

#include "model/TextCodec.h"

namespace ktv {

namespace {

QString FromCp1250(std::string_view bytes) {
  const std::string utf8 = Cp1250ToUtf8(bytes);
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool IsOccupied(int picture) {
  return picture == 1 || picture == 3;
}

// Child -1 selects the root node itself; any other child index must lie within that root's
// children, else null.
const TrainsetNode* NodeOf(const std::vector<TrainsetNode>& tree, TrainsetSelection s) {
  if (s.root < 0 || s.root >= static_cast<int>(tree.size())) return nullptr;
  const TrainsetNode& root = tree[static_cast<std::size_t>(s.root)];
  if (s.child < 0) return &root;
  if (s.child >= static_cast<int>(root.children.size())) return nullptr;
  return &root.children[static_cast<std::size_t>(s.child)];
}

}  // namespace

std::vector<TrainsetNode> BuildTrainsetNodes(const Scenery& scenery, bool authorMode) {
  std::vector<TrainsetNode> tree;
  tree.push_back({QStringLiteral("ghostview"), kGhostviewPicture, {}});
  for (const Trainset& trainset : scenery.trainsets) {
    TrainsetNode node;
    QString label = FromCp1250(trainset.name);
    if (authorMode) {
      label += trainset.track ? QStringLiteral(" na ") + FromCp1250(trainset.track->name())
                              : QStringLiteral("(!ERROR)");
    }
    int locomotives = 0;
    int cars = 0;
    bool occupied = false;
    for (const Vehicle& vehicle : trainset.vehicles) {
      // The vehicle's kind is used directly as its picture, so kinds 0–3 are the four vehicle
      // pictures.
      const int picture = static_cast<int>(vehicle.kind);
      node.children.push_back({FromCp1250(vehicle.name), picture, {}});
      (picture <= 1 ? locomotives : cars) += 1;
      occupied = occupied || IsOccupied(picture);
    }
    node.text = label + QStringLiteral(" (%1+%2)").arg(locomotives).arg(cars);
    // Example: an empty locomotive and an occupied car give (0) + 1 = 1, the occupied-locomotive
    // picture.
    node.picture = (locomotives > 0 ? 0 : 2) + (occupied ? 1 : 0);
    tree.push_back(std::move(node));
  }
  return tree;
}

QString SelectedTrainsetName(const std::vector<TrainsetNode>& tree, TrainsetSelection selection) {
  if (!NodeOf(tree, selection)) return {};
  // The root's text is used even for a vehicle selection, so the vehicle's trainset is named; the
  // name is that text up to its first blank.
  const QString& text = tree[static_cast<std::size_t>(selection.root)].text;
  const qsizetype blank = text.indexOf(u' ');
  return blank < 0 ? text : text.left(blank);
}

QString SelectedVehicleName(const std::vector<TrainsetNode>& tree, TrainsetSelection selection) {
  const TrainsetNode* node = NodeOf(tree, selection);
  if (!node) return {};
  // A trainset node without vehicles also returns its own label here.
  if (selection.child >= 0 || node->children.empty()) return node->text;
  for (const TrainsetNode& vehicle : node->children) {
    if (IsOccupied(vehicle.picture)) return vehicle.text;
  }
  return {};
}

bool CanRunWith(const std::vector<TrainsetNode>& tree, TrainsetSelection selection) {
  const TrainsetNode* node = NodeOf(tree, selection);
  // Pictures 1, 3 and the free camera (4) pass; only the unoccupied pictures 0 and 2 fail.
  return node && node->picture != 0 && node->picture != 2;
}

QString SelectionStatus(const std::vector<TrainsetNode>& tree, TrainsetSelection selection) {
  return QStringLiteral("Pociąg: ") + SelectedTrainsetName(tree, selection) +
         QStringLiteral("; Pojazd: ") + SelectedVehicleName(tree, selection);
}

}  // namespace ktv
