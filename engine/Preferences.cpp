#include "engine/Preferences.h"

#include <cstdlib>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/services/DataFolderLock.h"
#include "engine/services/SqlitePreferences.h"

namespace {

struct Store {
    std::shared_ptr<PreferencesBackend> installed;
    std::shared_ptr<SqlitePreferences> disk;
    bool closesAtExit = false;
};

// Never destroyed: an exit handler closes the disk store instead, while the log still works.
Store& TheStore() {
    static Store* store = new Store();
    return *store;
}

void CloseAtExit() {
    Preferences::Close();
}

}  // namespace

PreferencesBackend& Preferences::Backend() {
    Store& store = TheStore();
    if (store.installed) return *store.installed;
    if (!store.disk) {
        std::string path = Paths::DataDir() + "/" + SqlitePreferences::FileName;
        // Logging first makes sure the log outlives the exit handler registered below.
        Log::Debug("Opening the preferences store " + path);
        // A copy of the game that another running copy keeps out of the data folder reads the store
        // and writes nothing into it.
        store.disk = std::make_shared<SqlitePreferences>(path, DataFolderLock::Refused()
                                                                   ? SqlitePreferences::Access::ReadOnly
                                                                   : SqlitePreferences::Access::ReadWrite);
        if (!store.closesAtExit) {
            std::atexit(CloseAtExit);
            store.closesAtExit = true;
        }
    }
    return *store.disk;
}

void Preferences::Install(std::shared_ptr<PreferencesBackend> backend) {
    TheStore().installed = std::move(backend);
}

void Preferences::Close() {
    TheStore().disk.reset();
}
