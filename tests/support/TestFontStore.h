#pragma once
// The local font store as the tests use it: the rights are what the test says, its copies fail as
// on a full disk when told so, and it starts no fontconfig refresh in the background while the
// test's sandbox comes and goes. StoreInUse makes one the program's store while it lives.

#include "fontservice/FontStore.h"
#include "fontservice/LocalFontStore.h"

#include <memory>

// A transaction of another store whose copies all fail, as on a full disk.
class FailingCopies : public FontTransaction {
public:
    explicit FailingCopies(std::unique_ptr<FontTransaction> inner) : fInner(std::move(inner)) {}
    FontResult startResult() const override { return fInner->startResult(); }
    FontResult copyFontFile(const QString&, const QString&, const QString& fileName) override {
        return {FontError::CopyFailed, QStringLiteral("cannot copy %1: disk full").arg(fileName)};
    }
    FontResult changeRegistry(const RegistryChange& change) override { return fInner->changeRegistry(change); }
    FontResult commit() override { return fInner->commit(); }

private:
    std::unique_ptr<FontTransaction> fInner;
};

class TestFontStore : public LocalFontStore {
public:
    using LocalFontStore::LocalFontStore;
    bool rights = true;
    bool copyFails = false;
    bool hasRights() const override { return rights; }
    std::unique_ptr<FontTransaction> begin() override {
        std::unique_ptr<FontTransaction> transaction = LocalFontStore::begin();
        if (copyFails)
            return std::make_unique<FailingCopies>(std::move(transaction));
        return transaction;
    }
    FontResult refreshFontCache() override { return {}; }
};

class StoreInUse {
public:
    StoreInUse() { fPrevious = setFontStore(&store); }
    ~StoreInUse() { setFontStore(fPrevious); }
    StoreInUse(const StoreInUse&) = delete;
    StoreInUse& operator=(const StoreInUse&) = delete;
    TestFontStore store;

private:
    FontStore* fPrevious = nullptr;
};
