/*
 * Checks and publishes the edition file, and serves the published copy with its tournament
 * computed. PublishEditionFile checks the bytes, keeps the old file as a backup, then writes the
 * new one. PublishedEdition::current looks at the file's modification time and size on each
 * request and reads and computes it again only when one of them changed. Snapshots are shared
 * pointers, so a request keeps the one it got even after a newer one replaces it.
 */
#include "site/published.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <set>

#include "app/edition_files.h"
#include "app/main_window.h"
#include "platform/ini.h"

namespace site {

namespace fs = std::filesystem;

extern const std::string_view kFirstEdition;

std::string_view FirstEdition() {
    return kFirstEdition;
}

// Fails on the first problem found. The checks run in this order: the size, then a NUL byte, then
// each group's section. For group A, the section is "EquipA" with keys "1" to "4". Every key must
// name a team, and no name may appear twice across all the groups. Names are compared as IniFind
// returns them when decoded from Cp1252.
platform::Result CheckEditionFile(std::string_view bytes) {
    if (bytes.size() > kEditionFileMax) return platform::Result::Failure("the file is larger than 256 KB");
    if (bytes.find('\0') != std::string_view::npos) return platform::Result::Failure("not a text file");
    std::set<std::string> teams;
    for (char g : zenkor::kGroups) {
        const std::string section = std::string("Equip") + g;
        for (int i = 1; i <= 4; ++i) {
            const auto name =
                platform::IniFind(bytes, section, std::to_string(i), platform::IniEncoding::Cp1252);
            if (!name || name->empty()) {
                return platform::Result::Failure("no team " + std::to_string(i) + " in section [" + section +
                                                 "]");
            }
            if (!teams.insert(*name).second)
                return platform::Result::Failure("a team is named twice: " + *name);
        }
    }
    return {};
}

// Nothing is written unless both checks pass. Any existing file is first copied to kPreviousName.
// If that copy fails, the new file is not written and the current one stays in place. A failure of
// create_directories is ignored here and shows up as a write failure.
platform::Result PublishEditionFile(const fs::path& dataFolder, std::string_view bytes) {
    if (platform::Result check = CheckEditionFile(bytes); !check) return check;
    // The program takes an update only when it is a whole edition file: never publish one it would refuse.
    if (const std::string missing = zenkor::MissingFromEdition(bytes, zenkor::EditionContent::Published);
        !missing.empty())
        return platform::Result::Failure("the program would refuse it: it lacks " + missing);
    std::error_code ec;
    fs::create_directories(dataFolder, ec);
    const fs::path file = dataFolder / kPublishedName;
    if (const auto previous = platform::ReadFileBytes(file)) {
        const fs::path kept = dataFolder / kPreviousName;
        if (platform::Result saved = platform::WriteFileAtomically(kept, *previous); !saved) {
            return platform::Result::Failure("cannot keep the previous file as " + kept.string() + ": " +
                                             saved.reason());
        }
    }
    if (platform::Result written = platform::WriteFileAtomically(file, bytes); !written) {
        return platform::Result::Failure("cannot write " + file.string() + ": " + written.reason());
    }
    return {};
}

// The path is fixed at construction. Only the file inside the folder is ever looked at.
PublishedEdition::PublishedEdition(fs::path dataFolder) : file_(std::move(dataFolder) / kPublishedName) {}

// stat runs before the lock, so requests do not queue behind the disk. The lock covers the
// comparison and the replacement, so two requests never both install a snapshot from the same
// change.
std::shared_ptr<const PublishedEdition::Snapshot> PublishedEdition::current() {
    // One look at the file for each request that serves it: its time and size together.
    struct stat seen {};
    const bool missing = ::stat(file_.c_str(), &seen) != 0;
    const auto stamp =
        std::chrono::seconds(seen.st_mtim.tv_sec) + std::chrono::nanoseconds(seen.st_mtim.tv_nsec);
    const auto size = static_cast<std::uintmax_t>(seen.st_size);
    std::lock_guard lock(mutex_);
    if (missing) return snapshot_;  // a moment without the file (between two renames): the last one read
    if (snapshot_ && stamp == stamp_ && size == size_) return snapshot_;
    // When the read fails, the last snapshot stays in service, and it may be nullptr if there has
    // never been one.
    auto bytes = platform::ReadFileBytes(file_);
    if (!bytes) return snapshot_;
    auto next = std::make_shared<Snapshot>();
    next->bytes = std::move(*bytes);
    try {
        // If the computation throws, next->tournament keeps its default value, but the snapshot is
        // still installed with its bytes.
        next->tournament = ComputeTournament(next->bytes);
    } catch (const std::exception& e) {
        // The file is still served as published; only the pages lack its tournament.
        std::fprintf(stderr, "zenkor-site: %s: the tournament could not be computed: %s\n", file_.c_str(),
                     e.what());
    }
    snapshot_ = std::move(next);
    // The stamp and size are recorded only together with a new snapshot. Until the file changes
    // again, later calls return the cached one.
    stamp_ = stamp;
    size_ = size;
    return snapshot_;
}

}  // namespace site
