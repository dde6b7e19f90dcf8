// The settings file as another program or an older game may have left it: a settings table
// holding keys and values of any kind SQLite has, or bytes that are no database at all.
// Whatever is there, the store opens, reads what it can, and saves a change it says it keeps.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_dir.h"
#include "store/settings_store.h"

namespace {

void makeFile(const std::filesystem::path& file, FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        const std::string bytes = in.ConsumeRemainingBytesAsString();
        std::ofstream(file, std::ios::binary) << bytes;
        return;
    }
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "PRAGMA synchronous = OFF; CREATE TABLE settings (key PRIMARY KEY, value)", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES (?1, ?2)", -1, &insert, nullptr);
    while (in.remaining_bytes() > 0) {
        const std::string key = in.ConsumeRandomLengthString(64);
        if (in.ConsumeBool()) {
            sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        }
        switch (in.ConsumeIntegralInRange(0, 4)) {
            case 0: sqlite3_bind_int64(insert, 2, in.ConsumeIntegral<std::int64_t>()); break;
            case 1: sqlite3_bind_double(insert, 2, in.ConsumeFloatingPoint<double>()); break;
            case 2: {
                const std::string text = in.ConsumeRandomLengthString(256);
                sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
                break;
            }
            case 3: {
                const std::string blob = in.ConsumeRandomLengthString(256);
                sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
                break;
            }
            default: sqlite3_bind_null(insert, 2); break;
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path dir = fuzzing::runFolder() / "store";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    FuzzedDataProvider in(data, size);
    makeFile(dir / "settings.sqlite3", in);
    bool kept = false;
    {
        Drovane::SettingsStore store(dir);
        for (const auto& [key, value] : store.entries()) {
            store.readInt(key);
            store.readString(key);
        }
        store.writeInt("Fuzz", 7);
        store.flush();
        kept = store.persistent();
    }
    if (kept && Drovane::SettingsStore(dir).readInt("Fuzz") != 7) std::abort();  // said kept, then lost
    return 0;
}
