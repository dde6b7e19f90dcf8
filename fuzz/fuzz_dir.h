#pragma once
// A folder of the fuzz run's own, made once and removed when the run ends.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzzing {

inline const std::filesystem::path& runFolder() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "tablefootball-fuzz-XXXXXX").string();
            if (mkdtemp(pattern.data())) path = pattern;
        }
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static Folder folder;
    return folder.path;
}

}  // namespace fuzzing
