// UserDocument1's behaviour without a browser: the calls it makes on its site for each event.
#include <gtest/gtest.h>
#include <sodium.h>

#include "keeperpage/tests/test_support.h"

namespace keeper {
namespace {

using Calls = std::vector<std::string>;

const std::string kPassword = "Kp-Secret7x";
// A wrong password answers with a message and puts focus back on the box.
const Calls kFirstOrSecondWrong = {"message:incorrect", "focus:Text1"};
// The third wrong password shows the leave message, hides both controls, then shows the incorrect
// message.
const Calls kThirdWrong = {"message:Sorry. Please leave from here.", "hide:Text1", "hide:Command1",
                           "message:incorrect"};
// The right password does nothing but open this address, which is the support host plus a fixed
// path.
const Calls kRight = {"open:https://support.example.com/vlt_suppprt/index.htm"};

class DocumentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The site's ambient values are read again on each press;
        // MissingSettingsFailWithoutCounting changes them after setSite and the document follows.
        site.ambient[com::kAmbientPasswordHash] = testing::quickHash(kPassword);
        site.ambient[com::kAmbientSupportHost] = "https://support.example.com";
        ASSERT_EQ(document->setSite(&site), com::kOk);
    }
    void TearDown() override { document->setSite(nullptr); }

    // Types the text into Text1 and presses Command1; returns the site calls it caused.
    Calls press(const std::string& typed, com::Result expected = com::kOk) {
        // When the page is locked (kFalse), typing also returns kFalse; otherwise typing returns
        // kOk even if the click then fails.
        EXPECT_EQ(document->setControlText(com::controls::kText1, typed.data(), typed.size()),
                  expected == com::kFalse ? com::kFalse : com::kOk);
        EXPECT_EQ(document->click(com::controls::kCommand1), expected);
        // Only the calls made since the last take(), so each press is judged on its own.
        return site.take();
    }

    // The library is loaded and the site built before the document is created from the library.
    testing::LoadedLibrary library;
    testing::RecordingSite site;
    ComPtr<com::IDocument> document = library.newDocument();
};

TEST_F(DocumentTest, ActivationFocusesThePasswordBox) {
    ASSERT_EQ(document->activate(), com::kOk);
    EXPECT_EQ(site.take(), Calls{"focus:Text1"});
}

TEST_F(DocumentTest, RightPasswordOnlyOpensTheSupportPage) {
    EXPECT_EQ(press(kPassword), kRight);
    // Pressing the right password again works the same, and a wrong one afterwards still counts as
    // the first wrong.
    EXPECT_EQ(press(kPassword), kRight) << "the page stays usable";
    EXPECT_EQ(press("wrong"), kFirstOrSecondWrong) << "a right password changes no count";
}

TEST_F(DocumentTest, TypedTextIsForgottenOnceCompared) {
    ASSERT_EQ(document->setControlText(com::controls::kText1, kPassword.data(), kPassword.size()),
              com::kOk);
    ASSERT_EQ(document->click(com::controls::kCommand1), com::kOk);
    EXPECT_EQ(site.take(), kRight);
    // Pressed again without typing, the box no longer holds the password: nothing of it stays.
    ASSERT_EQ(document->click(com::controls::kCommand1), com::kOk);
    EXPECT_EQ(site.take(), kFirstOrSecondWrong);
}

TEST_F(DocumentTest, TextsThatDifferInAnyWayAreWrong) {
    const std::string cases[] = {kPassword + " ",
                                 " " + kPassword,
                                 "kp-secret7x",
                                 "KP-SECRET7X",
                                 "",
                                 kPassword.substr(0, kPassword.size() - 1),
                                 kPassword + "\n"};
    // Each case uses a fresh document and site; seven wrong tries on one document would reach the
    // lockout after three.
    for (const auto& typed : cases) {
        testing::RecordingSite fresh;
        fresh.ambient = site.ambient;
        auto other = library.newDocument();
        ASSERT_EQ(other->setSite(&fresh), com::kOk);
        ASSERT_EQ(other->setControlText(com::controls::kText1, typed.data(), typed.size()),
                  com::kOk);
        ASSERT_EQ(other->click(com::controls::kCommand1), com::kOk);
        EXPECT_EQ(fresh.take(), kFirstOrSecondWrong) << "typed: \"" << typed << "\"";
        other->setSite(nullptr);
    }
}

TEST_F(DocumentTest, ThirdWrongPasswordLocksThePage) {
    EXPECT_EQ(press("one"), kFirstOrSecondWrong);
    EXPECT_EQ(press("two"), kFirstOrSecondWrong);
    EXPECT_EQ(press("three"), kThirdWrong);
    // Hidden controls cannot be typed into or pressed, not even with the right password.
    EXPECT_EQ(press(kPassword, com::kFalse), Calls{});
    EXPECT_EQ(document->activate(), com::kOk);
    EXPECT_EQ(site.take(), Calls{}) << "no focus goes to a hidden box";
}

// A right password between wrong ones does not reset the count, so the next wrong one is the third
// and locks the page.
TEST_F(DocumentTest, RightPasswordAfterTwoWrongKeepsTheCount) {
    EXPECT_EQ(press("one"), kFirstOrSecondWrong);
    EXPECT_EQ(press("two"), kFirstOrSecondWrong);
    EXPECT_EQ(press(kPassword), kRight);
    EXPECT_EQ(press("three"), kThirdWrong);
}

// Another document's wrong press does not add to this one's two.
TEST_F(DocumentTest, EachInstanceCountsForItself) {
    EXPECT_EQ(press("one"), kFirstOrSecondWrong);
    EXPECT_EQ(press("two"), kFirstOrSecondWrong);
    testing::RecordingSite otherSite;
    otherSite.ambient = site.ambient;
    auto other = library.newDocument();
    ASSERT_EQ(other->setSite(&otherSite), com::kOk);
    ASSERT_EQ(other->setControlText(com::controls::kText1, "x", 1), com::kOk);
    ASSERT_EQ(other->click(com::controls::kCommand1), com::kOk);
    EXPECT_EQ(otherSite.take(), kFirstOrSecondWrong);
    other->setSite(nullptr);
    EXPECT_EQ(press("three"), kThirdWrong);
}

// Clicking labels, either text box or an unknown name is kOk and makes no call; only Command1
// checks the password.
TEST_F(DocumentTest, ClicksElsewhereDoNothing) {
    for (const char* control : {com::controls::kLabel1, com::controls::kLabel2,
                                com::controls::kText1, com::controls::kText2, "Unknown"}) {
        EXPECT_EQ(document->click(control), com::kOk);
    }
    EXPECT_EQ(site.take(), Calls{});
    EXPECT_EQ(press("one"), kFirstOrSecondWrong) << "no click above counted";
}

// A missing hash, a malformed hash and a missing support host each fail with kFail and make no
// call. Because none of them counted, "three" is answered as the first wrong password.
TEST_F(DocumentTest, MissingSettingsFailWithoutCounting) {
    const auto hash = site.ambient[com::kAmbientPasswordHash];
    site.ambient.erase(com::kAmbientPasswordHash);
    EXPECT_EQ(press("one", com::kFail), Calls{});
    site.ambient[com::kAmbientPasswordHash] = "not a hash";
    EXPECT_EQ(press("two", com::kFail), Calls{});
    site.ambient[com::kAmbientPasswordHash] = hash;
    site.ambient.erase(com::kAmbientSupportHost);
    EXPECT_EQ(press(kPassword, com::kFail), Calls{});
    site.ambient[com::kAmbientSupportHost] = "https://support.example.com";
    EXPECT_EQ(press("three"), kFirstOrSecondWrong) << "failed checks counted nothing";
}

TEST_F(DocumentTest, OnlyArgon2idHashesAreTaken) {
    // An argon2i hash of the right password is still refused with kFail.
    char argon2i[crypto_pwhash_argon2i_STRBYTES];
    ASSERT_EQ(crypto_pwhash_argon2i_str(argon2i, kPassword.data(), kPassword.size(),
                                        crypto_pwhash_argon2i_OPSLIMIT_MIN,
                                        crypto_pwhash_argon2i_MEMLIMIT_MIN),
              0);
    site.ambient[com::kAmbientPasswordHash] = argon2i;
    EXPECT_EQ(press(kPassword, com::kFail), Calls{});
}

TEST_F(DocumentTest, WithoutSiteNothingHappens) {
    // Without a site, activate and click return kUnexpected, and setting text on a label returns
    // kInvalidArgument.
    ASSERT_EQ(document->setSite(nullptr), com::kOk);
    EXPECT_EQ(document->activate(), com::kUnexpected);
    EXPECT_EQ(document->click(com::controls::kCommand1), com::kUnexpected);
    EXPECT_EQ(document->setControlText("Label1", "x", 1), com::kInvalidArgument);
}

}  // namespace
}  // namespace keeper
