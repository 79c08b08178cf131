/*
 * Tests which addresses may be handed to a browser and what the headless browser does with them. A
 * table of addresses runs through the plain check isOpenableAddress, one test per row. A last test
 * then sends good and bad addresses through openUrl and compares the opened list, the refused list
 * and the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/platform/HeadlessBrowser.h"

namespace {

// One row of the table. The address is a std::string, not a char pointer, because one row holds a
// zero byte in its middle.
struct AddressCase {
    std::string address;
    bool openable;
};

class BrowserAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(BrowserAddressTest, OnlyWebAndMailAddressesAreOpened) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(eng::isOpenableAddress(c.address), c.openable) << c.address;
}

// Rows are grouped by the reason for refusal, and most bad rows differ from a good one in a single
// point. The row with the zero byte passes its length, 22, which is 20 characters of URL plus the
// zero and the x; without it the string would end at the zero and become an openable address. The
// last row has only ordinary characters and is refused for its 9000-letter host.
INSTANTIATE_TEST_SUITE_P(
    Addresses, BrowserAddressTest,
    ::testing::Values(
        AddressCase{"https://example.com", true},
        AddressCase{"http://example.com/privacy?lang=en#top", true},
        AddressCase{"HTTPS://Example.com/", true},
        AddressCase{"https://example.com:8443/a%20b", true},
        AddressCase{"https://user@example.com/", true},
        AddressCase{"https://[2001:db8::1]/", true},
        AddressCase{"mailto:support@example.com", true},
        AddressCase{"mailto:support@example.com?subject=Hello%20there", true},
        // other schemes
        AddressCase{"file:///etc/passwd", false},
        AddressCase{"javascript:alert(1)", false},
        AddressCase{"intent://scan/#Intent;scheme=zxing;end", false},
        AddressCase{"ftp://example.com", false},
        AddressCase{"httpx://example.com", false},
        AddressCase{"example.com", false},
        AddressCase{"", false},
        // no host or recipient
        AddressCase{"https://", false},
        AddressCase{"https:example.com", false},
        AddressCase{"https:///path", false},
        AddressCase{"https://:80/", false},
        AddressCase{"https://[/", false},
        AddressCase{"mailto:", false},
        AddressCase{"mailto:@example.com", false},
        AddressCase{"mailto:someone", false},
        // characters a URL may not hold unencoded: a shell or a launcher would read them
        AddressCase{"https://example.com/ --help", false},
        AddressCase{"https://example.com/\n", false},
        AddressCase{std::string("https://example.com/\0x", 22), false},
        AddressCase{"https://example.com/\"$(reboot)\"", false},
        AddressCase{"https://example.com/`id`", false},
        AddressCase{"https://example.com/a|b", false},
        AddressCase{"https://example.com/<x>", false},
        AddressCase{"https://ex\xC3\xA4mple.com/", false},
        AddressCase{"https://example.com/%zz", false},
        AddressCase{"https://example.com/%4", false},
        AddressCase{"-https://example.com", false},
        AddressCase{"https://" + std::string(9000, 'a') + ".com", false}));

TEST(BrowserTest, HeadlessBrowserRecordsWhatItOpenedAndRefused) {
    eng::HeadlessBrowser browser;
    eng::LogCapture log;
    EXPECT_TRUE(browser.openUrl("https://example.com/terms"));
    EXPECT_FALSE(browser.openUrl("file:///etc/passwd"));
    // Scheme and host are fine here, so only the escape character can cause the refusal.
    EXPECT_FALSE(browser.openUrl("https://example.com/\x1b[2J"));
    EXPECT_EQ(browser.opened(), std::vector<std::string>{"https://example.com/terms"});
    // Each refusal adds one entry to the list and one warning to the log.
    EXPECT_EQ(browser.refused().size(), 2u);
    EXPECT_EQ(log.texts(eng::LogLevel::Warning).size(), 2u);
    // The refused address is named in the log, so a bad link in game data can be found.
    EXPECT_TRUE(log.contains("file:///etc/passwd"));
    // Control characters never reach the log as they are.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find('\x1b'), std::string::npos);
}

}  // namespace
