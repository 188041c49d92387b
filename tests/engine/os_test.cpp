/*
 * Checks the date, cipher, encoding and device helpers against fixed answers. The calendar tests
 * set a time zone for the process, so their results do not depend on the machine. Malformed text
 * gives an empty result, while a key of the wrong length throws. The device test restarts the
 * engine on one data folder and changes that folder only while the engine is closed.
 */
#include <ctime>

#include "engine/os/crypto.h"
#include "engine/os/date_time.h"
#include "engine/os/device.h"
#include "engine/os/encoding.h"
#include "engine/storage/files.h"
#include "tests/support/engine_test.h"

namespace {

// One hour east of Greenwich, with summer time from the last Sunday of March.
class DateTimes : public testing::Test {
 protected:
  DateTimes() {
    // The text is copied, as setenv may overwrite what getenv points to. An empty optional means
    // the variable was unset, and the destructor then removes it again.
    if (const char* zone = std::getenv("TZ")) before = zone;
    // The sign runs backwards in this notation: -1 puts the zone an hour ahead of UTC. The C
    // library takes up the change at tzset.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  ~DateTimes() override {
    before ? setenv("TZ", before->c_str(), 1) : unsetenv("TZ");
    tzset();
  }

  std::optional<std::string> before;
};

TEST_F(DateTimes, ReadLocalFormsAndStoreOneForm) {
  // A date alone means local midnight, which in winter is 23:00 UTC of the day before; in July the
  // offset is two hours. Text ending in Z is not shifted, and the first moment of year 1 stays
  // put, as an hour less would fall before it.
  for (auto [text, stored] : {std::pair{"2026-12-26", "2026-12-25T23:00:00Z"},
                              {" 2026-7-1 9:30 ", "2026-07-01T07:30:00Z"},
                              {"2026-12-26 10:00:59", "2026-12-26T09:00:59Z"},
                              {"2026-12-26T10:00:00Z", "2026-12-26T10:00:00Z"},
                              {"0001-01-01 00:00:00", "0001-01-01T00:00:00Z"}}) {
    EXPECT_EQ(DateTime::Parse(text).value().ToString(), stored);
  }
  // Values out of range are refused, not carried over: 30 February does not turn into a day in
  // March.
  for (const char* text :
       {"", "soon", "2026-02-30", "2026-13-01", "2026-12-26 24:00", "2026-12-26 10", "2026-12-26x"}) {
    EXPECT_FALSE(DateTime::Parse(text)) << text;
  }
  EXPECT_TRUE(DateTime::Parse(DateTime::Min().ToString()).value().IsMin());
  EXPECT_TRUE(DateTime::Min().AddSeconds(-1).IsMin());
  // The sum is far beyond a 64-bit integer and is held at the last second of 9999.
  EXPECT_EQ(DateTime::Min().AddSeconds(1e30).ToString(), "9999-12-31T23:59:59Z");
}

TEST_F(DateTimes, CountCalendarDaysAcrossAClockChange) {
  const DateTime saturday = DateTime::FromLocal(2026, 3, 28, 23, 50);
  // The clocks skip an hour on Sunday 29 March, so the same time next day is 23 hours away.
  // DaysSince counts dates: eleven minutes after 23:50 it is 00:01, already one day on.
  EXPECT_EQ(saturday.AddDays(1) - saturday, 23 * DateTime::kHour);
  EXPECT_EQ(saturday.AddDays(4).ToLocalString(), "2026-04-01 23:50:00");
  EXPECT_EQ(saturday.AddSeconds(11 * DateTime::kMinute).DaysSince(saturday), 1);
  EXPECT_EQ(saturday.Date().ToLocalString(), "2026-03-28 00:00:00");
}

TEST(Cipher, MatchesThePublishedVectorsAndRefusesBadInput) {
  EXPECT_EQ(ToHex(Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const std::string key(32, '\0');
  const std::string zeros(16, '\0');
  const std::string cipher = AesEncrypt(zeros, key, zeros);
  // The cipher text is longer than the 16 bytes put in, and only its first block is compared. That
  // block without the rest fails to decrypt and yields no text.
  EXPECT_EQ(ToHex(cipher.substr(0, 16)), "dc95c078a2408989ad48a21492842087");
  EXPECT_EQ(AesDecrypt(cipher, key, zeros), zeros);
  EXPECT_FALSE(AesDecrypt(cipher.substr(0, 16), key, zeros));
  EXPECT_THROW(AesEncrypt("x", "short", zeros), std::invalid_argument);
}

TEST(Encodings, RoundTripAndRefuseMalformedText) {
  for (auto [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}}) {
    EXPECT_EQ(ToBase64(bytes), text);
    EXPECT_EQ(FromBase64(text), bytes);
  }
  for (const char* text : {"Zg=", "Z===", "Zg==Zg==", "Zm9 ", "===="}) EXPECT_FALSE(FromBase64(text)) << text;
  // Escaping works on UTF-8 bytes, so ç gives two escapes, while the tilde stays as it is.
  EXPECT_EQ(EscapeUrl("a b/ç&~"), "a%20b%2F%C3%A7%26~");
}

using Devices = test::EngineTest;

TEST_F(Devices, KeepTheirIdAndOpenOnlyWebAndMailAddresses) {
  const std::string id = Device::Id();
  Restart();
  EXPECT_EQ(Device::Id(), id);
  const std::filesystem::path data = folder / "data", aside = folder / "aside";
  engine.reset();
  std::filesystem::rename(data, aside);
  // After the move there and back, the folder is the same one at the same path. The copy made
  // further down has that path and content too, yet counts as another.
  std::filesystem::rename(aside, data);
  Restart();
  EXPECT_EQ(Device::Id(), id) << "a folder that was only moved";
  // An id kept without its whereabouts may be a copy's: a new one is made, and kept from then on.
  engine.reset();
  WriteFileAtomically(data / "device-id", id + '\n');
  Restart();
  const std::string renewed = Device::Id();
  EXPECT_NE(renewed, id);
  Restart();
  EXPECT_EQ(Device::Id(), renewed);

  // A copy of the folder, as a backup restored, is another device.
  engine.reset();
  std::filesystem::rename(data, aside);
  std::filesystem::copy(aside, data, std::filesystem::copy_options::recursive);
  Restart();
  const std::string copysId = Device::Id();
  EXPECT_NE(copysId, renewed);
  Restart();
  EXPECT_EQ(Device::Id(), copysId);

  for (const char* url :
       {"file:///etc/passwd", "--help", "javascript:x", "https://a\nb", "", "HTTPS://a", "mailto:b"}) {
    // The scheme is matched in either case but the address is passed on as written. A line break
    // rules out even an https address.
    Device::OpenUrl(url);
  }
  EXPECT_THAT(Device::OpenedUrls(), testing::ElementsAre("HTTPS://a", "mailto:b"));
}

}  // namespace
