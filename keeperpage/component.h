#pragma once
// The component model keeperpage speaks on this platform, shared by the library and its host.
//
// A component library exports four C entry points (declared at the end). The host registers a
// library with DllRegisterServer, which records its class in the registration store (a text file);
// later the host finds the library there, loads it with dlopen, asks DllGetClassObject for the
// class factory and creates one document instance per page load. Objects are reference counted
// (queryInterface / addRef / release) and the library may be unloaded once DllCanUnloadNow says
// that no object and no lock remains.
//
// A document talks to its host only through the IDocumentSite the host gives it: message boxes,
// opening an address with the shell, showing, hiding and focusing its controls, and reading the
// host's ambient properties (its settings).
#include <cstddef>
#include <cstdint>

namespace keeper::com {

// Result codes: zero and positive values succeed, negative values fail.
using Result = std::int32_t;
inline constexpr Result kOk = 0;
inline constexpr Result kFalse = 1;
inline constexpr Result kUnexpected = static_cast<Result>(0x8000FFFFu);
inline constexpr Result kNoInterface = static_cast<Result>(0x80004002u);
inline constexpr Result kPointer = static_cast<Result>(0x80004003u);
inline constexpr Result kFail = static_cast<Result>(0x80004005u);
inline constexpr Result kOutOfMemory = static_cast<Result>(0x8007000Eu);
inline constexpr Result kInvalidArgument = static_cast<Result>(0x80070057u);
inline constexpr Result kNoAggregation = static_cast<Result>(0x80040110u);
inline constexpr Result kClassNotAvailable = static_cast<Result>(0x80040111u);
inline constexpr Result kSelfRegClass = static_cast<Result>(0x80040201u);

[[nodiscard]] constexpr bool succeeded(Result r) { return r >= 0; }

struct Guid {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
};

[[nodiscard]] constexpr bool operator==(const Guid& a, const Guid& b) {
    if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) {
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        if (a.data4[i] != b.data4[i]) {
            return false;
        }
    }
    return true;
}

// The two interfaces every component model of this family knows, with their usual ids.
inline constexpr Guid kIidUnknown = {
    0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr Guid kIidClassFactory = {
    0x00000001, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// IDocument: how a host drives a document shown in it.
inline constexpr Guid kIidDocument = {
    0x75b16fc1, 0x6045, 0x433e, {0x8f, 0xdc, 0xde, 0xe4, 0xcf, 0x6a, 0x5c, 0x0f}};
// _UserDocument1: the default interface of UserDocument1; it has no members of its own.
inline constexpr Guid kIidUserDocument1Default = {
    0xe5369086, 0x1a2b, 0x41e6, {0xb4, 0xac, 0x21, 0xbc, 0x0b, 0x56, 0x40, 0x97}};
// The class UserDocument1 of the type library administrator_settings.
inline constexpr Guid kClsidUserDocument1 = {
    0xfb689972, 0x04f1, 0x4476, {0x97, 0xab, 0x07, 0x7f, 0x34, 0x52, 0x25, 0x99}};
inline constexpr const char* kTypeLibraryName = "administrator_settings";
inline constexpr const char* kClassName = "UserDocument1";
inline constexpr const char* kProgId = "administrator_settings.UserDocument1";
inline constexpr const char* kDefaultInterfaceName = "_UserDocument1";

// The environment variable naming the registration store file; when it is unset the library
// uses the store its build was configured with.
inline constexpr const char* kRegistryEnvironmentVariable = "KEEPERPAGE_REGISTRY";

// Ambient properties a host of UserDocument1 supplies through its site.
// The administrator password as a libsodium crypto_pwhash_str hash (never the password itself).
inline constexpr const char* kAmbientPasswordHash = "administratorPasswordHash";
// Scheme and host name of the support web site, without a trailing "/".
inline constexpr const char* kAmbientSupportHost = "supportHost";

// The controls of UserDocument1, named as the page names its elements.
namespace controls {
inline constexpr const char* kLabel1 = "Label1";
inline constexpr const char* kText1 = "Text1";
inline constexpr const char* kCommand1 = "Command1";
inline constexpr const char* kLabel2 = "Label2";
inline constexpr const char* kShape1 = "Shape1";
inline constexpr const char* kText2 = "Text2";
}  // namespace controls

class IUnknown {
  public:
    // Returns kOk and an added reference in *object, or kNoInterface and nullptr.
    virtual Result queryInterface(const Guid& iid, void** object) = 0;
    virtual std::uint32_t addRef() = 0;
    // Drops a reference; the object deletes itself when none is left.
    virtual std::uint32_t release() = 0;

  protected:
    ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
  public:
    // outer must be nullptr: these classes cannot be aggregated.
    virtual Result createInstance(IUnknown* outer, const Guid& iid, void** object) = 0;
    // lock = true keeps the library loaded without a live object; each lock needs an unlock.
    virtual Result lockServer(bool lock) = 0;

  protected:
    ~IClassFactory() = default;
};

// Provided by the host for one document. Not reference counted: the host keeps it alive until
// it has detached it with IDocument::setSite(nullptr). Calls come on the thread that is driving
// the document at the time.
class IDocumentSite {
  public:
    // A message box with the text and an OK button.
    virtual void messageBox(const char* text) = 0;
    // Opens an address with the shell's default action in a normally sized window.
    virtual void openWithShell(const char* address) = 0;
    virtual void showControl(const char* control, bool visible) = 0;
    virtual void focusControl(const char* control) = 0;
    // Returns the property as text owned by the site, or nullptr when the host has none.
    [[nodiscard]] virtual const char* ambientProperty(const char* name) = 0;

  protected:
    ~IDocumentSite() = default;
};

// How a host drives a document. The calls on one document must not overlap: a host delivers
// them one after another, as a browser delivers the events of one page.
class IDocument : public IUnknown {
  public:
    // Attaches the site (nullptr detaches it).
    virtual Result setSite(IDocumentSite* site) = 0;
    // The document has become active in its host.
    virtual Result activate() = 0;
    // The user changed the text of an edit control; length is in bytes (UTF-8).
    virtual Result setControlText(const char* control, const char* text, std::size_t length) = 0;
    // A click on a control. Returns kFalse when the control cannot be pressed (it is hidden).
    virtual Result click(const char* control) = 0;

  protected:
    ~IDocument() = default;
};

// The default interface of UserDocument1: nothing but IUnknown.
class UserDocument1Interface : public IUnknown {
  protected:
    ~UserDocument1Interface() = default;
};

using RegisterServerFunction = Result (*)();
using UnregisterServerFunction = Result (*)();
using GetClassObjectFunction = Result (*)(const Guid* clsid, const Guid* iid, void** object);
using CanUnloadNowFunction = Result (*)();

}  // namespace keeper::com

extern "C" {
// Records the library's classes in the registration store (kSelfRegClass when it cannot).
keeper::com::Result DllRegisterServer(void);
// Removes them from the store; succeeds when they were not there.
keeper::com::Result DllUnregisterServer(void);
// Hands out the class factory of *clsid (kClassNotAvailable for any other class).
keeper::com::Result DllGetClassObject(const keeper::com::Guid* clsid, const keeper::com::Guid* iid,
                                      void** object);
// kOk when no object and no server lock of the library is alive, else kFalse.
keeper::com::Result DllCanUnloadNow(void);
}
