#include <gtest/gtest.h>

#include "DetailFixtures.h"
#include "details/TrackListEntries.h"

namespace ktv {
namespace {

using test::MakeTrainset;
using test::ReadTracks;
using test::TrackNamed;

std::vector<std::string> Texts(const std::vector<TrackListEntry>& entries) {
  std::vector<std::string> texts;
  for (const TrackListEntry& e : entries) texts.push_back(e.text);
  return texts;
}

TEST(TrackListEntries, RunsOfOneNameGiveOneEntryAndNamesApartOneEach) {
  Scenery scenery;
  // A switch (two neighbours "zw1"), an unnamed piece, and "t1" twice but not as neighbours.
  ReadTracks(scenery, {"t1", "zw1", "zw1", "", "t1", "t2"});
  EXPECT_EQ(Texts(CollectTrackListEntries(scenery)),
            (std::vector<std::string>{"t2", "t1", "zw1", "t1"}));  // in list order
}

TEST(TrackListEntries, EntryNamesTheFirstTrainsetOfTheListOnTheTrack) {
  Scenery scenery;
  ReadTracks(scenery, {"a", "b", "c", "d"});
  scenery.trainsets.push_back(MakeTrainset("read_first", TrackNamed(scenery, "a")));
  scenery.trainsets.push_back(MakeTrainset("read_last", TrackNamed(scenery, "a")));
  scenery.trainsets.push_back(MakeTrainset("lost", nullptr));  // its track was not found
  scenery.trainsets.push_back(MakeTrainset("", TrackNamed(scenery, "c")));
  // A trainset on a track of another segment of the same name counts as on this name.
  scenery.trainsets.push_back(MakeTrainset("on_d", TrackNamed(scenery, "d")));
  EXPECT_EQ(Texts(BuildTrackListEntries(scenery)),
            (std::vector<std::string>{"a - read_last", "b", "c", "d - on_d"}));
}

TEST(TrackListEntries, SortIgnoresCaseAndKeepsDiacriticsBesideTheirLetter) {
  Scenery scenery;
  // Windows-1250: 0xB9 "ą", 0xA5 "Ą", 0xB3 "ł", 0x9C "ś".
  ReadTracks(scenery,
             {"b", "Z", "\xb9x", "a2", "A", "\xa5", "l", "\xb3", "m", "s", "\x9c", "_1", "9"});
  EXPECT_EQ(Texts(BuildTrackListEntries(scenery)),
            (std::vector<std::string>{"9", "_1", "A", "a2", "\xa5", "\xb9x", "b", "l", "\xb3", "m",
                                      "s", "\x9c", "Z"}));
}

TEST(TrackListEntries, LongNamesAndNamesDifferingOnlyInCaseSortByTheirWholeText) {
  Scenery scenery;
  ReadTracks(scenery, {"odcinek_szlakowy_12b", "odcinek_szlakowy_12a", "ODCINEK_szlakowy_12A",
                       "odcinek_szlakowy_1", "Odcinek_szlakowy_12a"});
  EXPECT_EQ(Texts(BuildTrackListEntries(scenery)),
            (std::vector<std::string>{"odcinek_szlakowy_1", "ODCINEK_szlakowy_12A",
                                      "Odcinek_szlakowy_12a", "odcinek_szlakowy_12a",
                                      "odcinek_szlakowy_12b"}));
}

TEST(TrackListEntries, SelectedTrackNameCutsAtTheFirstSpace) {
  EXPECT_EQ(SelectedTrackName("tor12 - sklad 1"), "tor12");
  EXPECT_EQ(SelectedTrackName("tor12"), "tor12");
  EXPECT_EQ(SelectedTrackName(""), "");
}

TEST(TrackListEntries, FilterFindsAPartOfTheLineWithoutCase) {
  Scenery scenery;
  ReadTracks(scenery, {"Tor1", "xtor2", "zw3", "\xb9\x9c"});  // "ąś"
  scenery.trainsets.push_back(MakeTrainset("EU07", TrackNamed(scenery, "zw3")));
  const std::vector<TrackListEntry> entries = BuildTrackListEntries(scenery);
  ASSERT_EQ(Texts(entries), (std::vector<std::string>{"\xb9\x9c", "Tor1", "xtor2", "zw3 - EU07"}));
  const struct {
    std::string filter;
    std::vector<std::uint32_t> shown;
  } cases[] = {
      {"", {0, 1, 2, 3}}, {"TOR", {1, 2}}, {"eu0", {3}},  // the trainset's name is part of the line
      {"\xa5", {0}},                                      // "Ą" finds "ą"
      {"a", {}},  // a letter does not find the same letter with a diacritic
      {"tor1x", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilterTrackListEntries(entries, c.filter), c.shown) << c.filter;
  }
}

}  // namespace
}  // namespace ktv
