/*
 * Implements the class object of UserDocument1. create builds a factory holding one reference,
 * hands out the requested interface through queryInterface (which adds one) and drops its own. On
 * success the caller then holds the only reference; on failure the factory is deleted. Every
 * factory counts as a live library object from constructor to destructor. createInstance refuses
 * aggregation and defers to UserDocument1::create, and lockServer moves the server lock count.
 */
#include "keeperpage/lib/class_factory.h"

#include <new>

#include "keeperpage/lib/module_counts.h"
#include "keeperpage/lib/user_document.h"

namespace keeper {

UserDocument1Factory::UserDocument1Factory() { moduleCounts().objectCreated(); }

UserDocument1Factory::~UserDocument1Factory() { moduleCounts().objectDestroyed(); }

com::Result UserDocument1Factory::create(const com::Guid& iid, void** object) {
    if (object == nullptr) {
        return com::kPointer;
    }
    *object = nullptr;
    auto* factory = new (std::nothrow) UserDocument1Factory();
    if (factory == nullptr) {
        return com::kOutOfMemory;
    }
    const com::Result result = factory->queryInterface(iid, object);
    // On kNoInterface this drops the last reference and deletes the factory.
    factory->release();
    return result;
}

com::Result UserDocument1Factory::queryInterface(const com::Guid& iid, void** object) {
    if (object == nullptr) {
        return com::kPointer;
    }
    if (iid == com::kIidUnknown || iid == com::kIidClassFactory) {
        *object = static_cast<com::IClassFactory*>(this);
        addRef();
        return com::kOk;
    }
    *object = nullptr;
    return com::kNoInterface;
}

std::uint32_t UserDocument1Factory::addRef() { return references_.fetch_add(1) + 1; }

std::uint32_t UserDocument1Factory::release() {
    // fetch_sub returns the old count, so left is the count after this release; the release that
    // reaches zero deletes the object.
    const std::uint32_t left = references_.fetch_sub(1) - 1;
    if (left == 0) {
        delete this;
    }
    return left;
}

com::Result UserDocument1Factory::createInstance(com::IUnknown* outer, const com::Guid& iid,
                                                 void** object) {
    if (object == nullptr) {
        return com::kPointer;
    }
    *object = nullptr;
    if (outer != nullptr) {
        return com::kNoAggregation;
    }
    return UserDocument1::create(iid, object);
}

com::Result UserDocument1Factory::lockServer(bool lock) {
    if (lock) {
        moduleCounts().lock();
        return com::kOk;
    }
    return moduleCounts().unlock() ? com::kOk : com::kUnexpected;
}

}  // namespace keeper
