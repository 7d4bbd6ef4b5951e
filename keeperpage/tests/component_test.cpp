// The four entry points of the component library, called as a host calls them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "keeperpage/store/registration_store.h"
#include "keeperpage/tests/test_support.h"

namespace keeper {
namespace {

using testing::LoadedLibrary;
using testing::TempDir;

// The whole file as one string, for byte-exact checks of what the store keeps.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Canonical absolute path of the built library, to compare with the path that registration
// records; empty if it cannot be resolved.
std::string libraryRealPath() {
    char resolved[PATH_MAX];
    return ::realpath(KEEPERPAGE_LIBRARY_FILE, resolved) != nullptr ? resolved : "";
}

class RegistrationTest : public ::testing::Test {
  protected:
    // Points the library at a store in a fresh temp folder under "store", which does not exist
    // yet, so registering has to create the folder.
    void SetUp() override { ::setenv(com::kRegistryEnvironmentVariable, store.c_str(), 1); }
    // Unset so no later test inherits this store.
    void TearDown() override { ::unsetenv(com::kRegistryEnvironmentVariable); }

    TempDir dir;
    // Declared after dir because it reads dir.path() during initialisation.
    std::filesystem::path store = dir.path() / "store" / "registry";
    LoadedLibrary library;
};

// Registration writes the fixed class id with these four fields, and the store file ends up with
// mode 0644 (only the permission bits are compared).
TEST_F(RegistrationTest, RegisterRecordsClassAndLibraryPath) {
    ASSERT_EQ(library.registerServer(), com::kOk);
    const auto entry = findClass(store, "{fb689972-04f1-4476-97ab-077f34522599}");
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->progId, "administrator_settings.UserDocument1");
    EXPECT_EQ(entry->typeLibrary, "administrator_settings");
    EXPECT_EQ(entry->defaultInterface, "_UserDocument1");
    EXPECT_EQ(entry->libraryPath, libraryRealPath());
    struct stat info {};
    ASSERT_EQ(::stat(store.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(RegistrationTest, RegisteringAgainKeepsOneEntryAndOtherClasses) {
    std::filesystem::create_directories(store.parent_path());
    const std::string other =
        "{00000000-1111-2222-3333-444444444444}\tother.Thing\tother\t_Thing\t/x.so";
    // The store is seeded with a comment and another class's line, which every rewrite must keep
    // byte for byte.
    std::ofstream(store) << "# kept comment\n" << other << "\n";
    ASSERT_EQ(library.registerServer(), com::kOk);
    ASSERT_EQ(library.registerServer(), com::kOk);
    const std::string text = readAll(store);
    EXPECT_NE(text.find("# kept comment\n"), std::string::npos);
    EXPECT_NE(text.find(other + "\n"), std::string::npos);
    const auto first = text.find("administrator_settings.UserDocument1");
    ASSERT_NE(first, std::string::npos);
    // A second search from first + 1 finds nothing, so registering twice left a single line for
    // the class.
    EXPECT_EQ(text.find("administrator_settings.UserDocument1", first + 1), std::string::npos);

    ASSERT_EQ(library.unregisterServer(), com::kOk);
    EXPECT_FALSE(findClass(store, guidText(com::kClsidUserDocument1)).has_value());
    // After unregistering, the file is exactly the seeded text again.
    EXPECT_EQ(readAll(store), "# kept comment\n" + other + "\n");
}

TEST_F(RegistrationTest, UnregisterWithoutEntryOrStoreSucceeds) {
    // Unregistering with no store is Ok and does not create the file.
    EXPECT_EQ(library.unregisterServer(), com::kOk);
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST_F(RegistrationTest, UnwritableStoreFailsRegistration) {
    // A store path below a regular file can never be created, even by root.
    std::ofstream(dir.path() / "file") << "x";
    ::setenv(com::kRegistryEnvironmentVariable, (dir.path() / "file" / "registry").c_str(), 1);
    // This overrides SetUp's store with a path that can never be created, and registerServer
    // reports the failure as kSelfRegClass.
    EXPECT_EQ(library.registerServer(), com::kSelfRegClass);
}

class ClassObjectTest : public ::testing::Test {
  protected:
    LoadedLibrary library;
};

TEST_F(ClassObjectTest, RefusesOtherClassesAndInterfaces) {
    // The out pointer is preset to a non-null value so each refusal is seen to write nullptr.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(library.getClassObject(&com::kIidDocument, &com::kIidClassFactory, &object),
              com::kClassNotAvailable);
    EXPECT_EQ(object, nullptr);
    object = reinterpret_cast<void*>(1);
    EXPECT_EQ(library.getClassObject(&com::kClsidUserDocument1, &com::kIidDocument, &object),
              com::kNoInterface);
    EXPECT_EQ(object, nullptr);
    // A null out pointer gives kPointer, and a null class id gives kInvalidArgument.
    EXPECT_EQ(library.getClassObject(&com::kClsidUserDocument1, &com::kIidClassFactory, nullptr),
              com::kPointer);
    EXPECT_EQ(library.getClassObject(nullptr, &com::kIidClassFactory, &object),
              com::kInvalidArgument);
    // None of the refused calls left an object or a lock alive.
    EXPECT_EQ(library.canUnloadNow(), com::kOk);
}

TEST_F(ClassObjectTest, FactoryCreatesDocumentsWithTheirInterfaces) {
    const auto factory = library.factory();
    ASSERT_TRUE(factory);
    void* object = nullptr;
    // A second factory serves as an outer object; asking for aggregation is refused with
    // kNoAggregation and a null result.
    const auto outer = library.factory();
    EXPECT_EQ(factory->createInstance(outer.get(), com::kIidDocument, &object),
              com::kNoAggregation);
    EXPECT_EQ(object, nullptr);
    // Asked for the factory interface, the class factory's createInstance refuses because
    // documents do not expose it.
    EXPECT_EQ(factory->createInstance(nullptr, com::kIidClassFactory, &object), com::kNoInterface);

    const auto document = library.newDocument();
    ASSERT_TRUE(document);
    void* asDefault = nullptr;
    void* asUnknown = nullptr;
    // Each successful queryInterface hands out one more reference, so the three pointers obtained
    // here are each released once below.
    ASSERT_EQ(document->queryInterface(com::kIidUserDocument1Default, &asDefault), com::kOk);
    ASSERT_EQ(document->queryInterface(com::kIidUnknown, &asUnknown), com::kOk);
    // The object's identity is the same whichever interface it is reached through.
    void* identityFromDefault = nullptr;
    auto* defaultInterface = static_cast<com::UserDocument1Interface*>(asDefault);
    ASSERT_EQ(defaultInterface->queryInterface(com::kIidUnknown, &identityFromDefault), com::kOk);
    EXPECT_EQ(identityFromDefault, asUnknown);
    static_cast<com::IUnknown*>(identityFromDefault)->release();
    static_cast<com::IUnknown*>(asUnknown)->release();
    defaultInterface->release();
}

// canUnloadNow is kOk only while no factory, no document and no server lock is alive.
TEST_F(ClassObjectTest, CanUnloadOnlyWithoutLiveObjectsOrLocks) {
    EXPECT_EQ(library.canUnloadNow(), com::kOk);
    auto factory = library.factory();
    EXPECT_EQ(library.canUnloadNow(), com::kFalse) << "a factory is alive";

    auto document = library.newDocument();
    auto second = library.newDocument();
    factory.reset();
    EXPECT_EQ(library.canUnloadNow(), com::kFalse) << "documents are alive";
    document.reset();
    EXPECT_EQ(library.canUnloadNow(), com::kFalse) << "one document is alive";
    second.reset();
    EXPECT_EQ(library.canUnloadNow(), com::kOk);

    factory = library.factory();
    ASSERT_EQ(factory->lockServer(true), com::kOk);
    ASSERT_EQ(factory->lockServer(true), com::kOk);
    factory.reset();
    // Locks outlive the factory that took them.
    EXPECT_EQ(library.canUnloadNow(), com::kFalse) << "two locks are held";
    factory = library.factory();
    EXPECT_EQ(factory->lockServer(false), com::kOk);
    EXPECT_EQ(factory->lockServer(false), com::kOk);
    // A third unlock with no lock held is kUnexpected, so the lock count never drops below zero.
    EXPECT_EQ(factory->lockServer(false), com::kUnexpected) << "no lock is left to release";
    factory.reset();
    EXPECT_EQ(library.canUnloadNow(), com::kOk);
}

}  // namespace
}  // namespace keeper
