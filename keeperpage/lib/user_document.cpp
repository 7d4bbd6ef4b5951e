/*
 * Implements UserDocument1, the password gate page, as a reference-counted object counted among
 * the library's live objects. The host first gives it a site, then passes Text1's contents through
 * setControlText and reports clicks. A click on Command1 runs checkPassword, which reads the
 * stored argon2id hash and the support host from the site's ambient properties, verifies the typed
 * text, and wipes it whatever the result. A right password opens the support page through the
 * site. Each wrong one is counted, and the third hides both controls.
 */
#include "keeperpage/lib/user_document.h"

#include <sodium.h>

#include <cstring>
#include <new>
#include <string_view>

#include "keeperpage/lib/document_texts.h"
#include "keeperpage/lib/module_counts.h"

namespace keeper {
namespace {

// Unverifiable leads to kFail and does not count as a wrong attempt.
enum class Verdict { Right, Wrong, Unverifiable };

// Compares the typed text with the administrator password through its stored hash: exactly,
// byte for byte, letter case counting and nothing trimmed.
Verdict verify(const char* hash, const std::string& typed) {
    // needs_rehash answers -1 only for a text that is no argon2id hash at all (argon2i too).
    if (crypto_pwhash_argon2id_str_needs_rehash(hash, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                crypto_pwhash_MEMLIMIT_INTERACTIVE) < 0) {
        return Verdict::Unverifiable;
    }
    // Any nonzero result from the verify call counts as a wrong password.
    return crypto_pwhash_argon2id_str_verify(hash, typed.data(), typed.size()) == 0
               ? Verdict::Right
               : Verdict::Wrong;
}

// A null name matches no control.
bool isControl(const char* name, const char* control) {
    return name != nullptr && std::strcmp(name, control) == 0;
}

}  // namespace

UserDocument1::UserDocument1() { moduleCounts().objectCreated(); }

UserDocument1::~UserDocument1() {
    forgetText1();
    moduleCounts().objectDestroyed();
}

com::Result UserDocument1::create(const com::Guid& iid, void** object) {
    if (object == nullptr) {
        return com::kPointer;
    }
    *object = nullptr;
    auto* document = new (std::nothrow) UserDocument1();
    if (document == nullptr) {
        return com::kOutOfMemory;
    }
    const com::Result result = document->queryInterface(iid, object);
    // Same pattern as the factory: a failed query deletes the new object, and a successful one
    // leaves the caller the only reference.
    document->release();
    return result;
}

com::Result UserDocument1::queryInterface(const com::Guid& iid, void** object) {
    if (object == nullptr) {
        return com::kPointer;
    }
    if (iid == com::kIidUnknown || iid == com::kIidDocument) {
        // IDocument's IUnknown is the identity of the object.
        *object = static_cast<com::IDocument*>(this);
    } else if (iid == com::kIidUserDocument1Default) {
        *object = static_cast<com::UserDocument1Interface*>(this);
    } else {
        *object = nullptr;
        return com::kNoInterface;
    }
    addRef();
    return com::kOk;
}

std::uint32_t UserDocument1::addRef() { return references_.fetch_add(1) + 1; }

std::uint32_t UserDocument1::release() {
    const std::uint32_t left = references_.fetch_sub(1) - 1;
    if (left == 0) {
        delete this;
    }
    return left;
}

com::Result UserDocument1::setSite(com::IDocumentSite* site) {
    // The site is stored as a plain pointer; no reference is taken on it here.
    site_ = site;
    return com::kOk;
}

com::Result UserDocument1::activate() {
    if (site_ == nullptr) {
        return com::kUnexpected;
    }
    if (text1Visible_) {
        site_->focusControl(com::controls::kText1);
    }
    return com::kOk;
}

com::Result UserDocument1::setControlText(const char* control, const char* text,
                                          std::size_t length) {
    // A null text with length 0 is accepted and stores an empty string.
    if (!isControl(control, com::controls::kText1) || (text == nullptr && length > 0)) {
        return com::kInvalidArgument;
    }
    // Once Text1 is hidden, text is refused with kFalse and nothing is stored.
    if (!text1Visible_) {
        return com::kFalse;
    }
    // The old contents are zeroed first, because assign may reallocate and leave them in freed
    // memory.
    forgetText1();
    text1_.assign(text == nullptr ? "" : text, length);
    return com::kOk;
}

com::Result UserDocument1::click(const char* control) {
    if (control == nullptr) {
        return com::kPointer;
    }
    if (!isControl(control, com::controls::kCommand1)) {
        // A null control gives kPointer and any other control gives kOk with no action.
        return com::kOk;  // no other control reacts to a click
    }
    // After the third wrong password, Command1 is hidden and clicks give kFalse.
    if (!command1Visible_) {
        return com::kFalse;
    }
    return checkPassword();
}

com::Result UserDocument1::checkPassword() {
    if (site_ == nullptr) {
        return com::kUnexpected;
    }
    const char* hash = site_->ambientProperty(com::kAmbientPasswordHash);
    const char* supportHost = site_->ambientProperty(com::kAmbientSupportHost);
    // If either ambient property is missing, verify is not called, but the typed text is still
    // wiped below.
    const Verdict verdict =
        hash == nullptr || supportHost == nullptr ? Verdict::Unverifiable : verify(hash, text1_);
    // What was typed is needed for the comparison only: no copy of it stays with the page.
    forgetText1();
    switch (verdict) {
        case Verdict::Unverifiable:
            return com::kFail;
        case Verdict::Right: {
            std::string page = supportHost;
            page += document_texts::kSupportFolder;
            page += document_texts::kSupportPage;
            site_->openWithShell(page.c_str());
            return com::kOk;
        }
        case Verdict::Wrong:
            break;
    }
    // The count is never reset in this class. On the first and second wrong password, "incorrect"
    // is shown and Text1 refocused. On the third, kLeave is shown, both controls are hidden, and
    // then "incorrect" still follows but without refocus.
    ++failedAttempts_;
    if (failedAttempts_ >= 3) {
        site_->messageBox(document_texts::kLeave);
        text1Visible_ = false;
        site_->showControl(com::controls::kText1, false);
        command1Visible_ = false;
        site_->showControl(com::controls::kCommand1, false);
    }
    site_->messageBox(document_texts::kIncorrect);
    if (text1Visible_) {
        site_->focusControl(com::controls::kText1);
    }
    return com::kOk;
}

void UserDocument1::forgetText1() {
    // What was typed may be the password: leave no copy of it in freed memory.
    if (!text1_.empty()) {
        sodium_memzero(text1_.data(), text1_.size());
    }
    text1_.clear();
}

}  // namespace keeper
