/*
 * Checks that FailureReason gives fixed Polish texts for common std::errc values, whether passed
 * directly or as a std::error_code, and gives the system's own message, behind a prefix, for any
 * other error.
 */
#include <gtest/gtest.h>

#include "platform/FileErrors.h"
#include "tests/support/QtPrinting.h"

namespace ktv {
namespace {

TEST(FailureReason, CommonReasonsReadInPolishWhateverTheSystemsLanguage) {
  struct Case {
    std::errc error;
    const char* reason;
  };
  // Both permission_denied and operation_not_permitted map to the same text.
  const Case cases[] = {
      {std::errc::no_space_on_device, "brak miejsca na dysku"},
      {std::errc::read_only_file_system, "system plików jest tylko do odczytu"},
      {std::errc::permission_denied, "brak uprawnień"},
      {std::errc::operation_not_permitted, "brak uprawnień"},
      {std::errc::no_such_file_or_directory, "nie ma takiego pliku ani folderu"},
      {std::errc::not_a_directory, "część ścieżki nie jest folderem"},
      {std::errc::is_a_directory, "to jest folder, a nie plik"},
      {std::errc::file_too_large, "plik jest za duży"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureReason(c.error), QString::fromUtf8(c.reason));
    // As the system reports it, errno or the Windows error alike.
    EXPECT_EQ(FailureReason(std::make_error_code(c.error)), QString::fromUtf8(c.reason));
  }
}

TEST(FailureReason, OtherReasonsAreTheSystemsOwnText) {
  // protocol_error is not in the table, so the result is the prefix followed by the system
  // message, read through fromLocal8Bit.
  const std::error_code error = std::make_error_code(std::errc::protocol_error);
  EXPECT_EQ(FailureReason(error), "błąd systemu: " + QString::fromLocal8Bit(error.message()));
  // A default error_code has value 0, which gives the unknown-error text.
  EXPECT_EQ(FailureReason(std::error_code()), "nieznany błąd");
}

}  // namespace
}  // namespace ktv
