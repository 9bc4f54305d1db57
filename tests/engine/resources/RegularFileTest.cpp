/*
 * Checks a file read that either returns the text or a problem with a failure kind and a message.
 * One test runs a table of paths that must be refused, each made in a fresh temporary directory;
 * the other pins what must still be accepted, a file of exactly the limit and a link that stays
 * within its directory.
 */
#include "engine/resources/RegularFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using Engine::RegularFile::Failure;

// 4096 bytes is the 4 KiB that the message for a file over the limit names.
constexpr std::size_t Limit = 4096;

struct HostileFile {
    const char* name;
    // Makes the file in the directory and returns its path.
    std::function<fs::path(const fs::path& directory)> make;
    // Kind and message are checked separately, because several cases share NotRegular and differ
    // only in the wording.
    Failure failure;
    const char* message;    // a fragment of the problem
    bool confined = false;  // read as a file that must stay within the directory
};

fs::path Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The makers do not run here: the test calls each one with its own directory, so the cases cannot
// disturb each other.
std::vector<HostileFile> HostileFiles() {
    return {
        {"missing", [](const fs::path& d) { return d / "none.json"; }, Failure::Missing,
         "it does not exist"},
        {"directory",
         [](const fs::path& d) {
             fs::create_directory(d / "dir.json");
             return d / "dir.json";
         },
         Failure::NotRegular, "it is a directory"},
        // Opened for reading, a named pipe waits for a writer for ever.
        {"named pipe",
         [](const fs::path& d) {
             mkfifo((d / "pipe.json").c_str(), 0644);
             return d / "pipe.json";
         },
         Failure::NotRegular, "it is a named pipe"},
        // Read to its end, /dev/zero fills memory until the kernel ends the game.
        {"endless device", [](const fs::path&) { return fs::path("/dev/zero"); },
         Failure::NotRegular, "it is a device"},
        {"larger than the limit",
         [](const fs::path& d) {
             const auto path = Write(d / "big.json", "");
             // Growing the empty file to 4097 bytes puts it one byte over the limit without
             // writing any content.
             fs::resize_file(path, Limit + 1);
             return path;
         },
         Failure::TooLarge, "more than the 4 KiB"},
        {"a link out of the directory",
         [](const fs::path& d) {
             // The link lies inside "data" but its target lies beside it, so the path alone looks
             // confined and only following the link shows that it leaves.
             fs::create_directory(d / "data");
             Write(d / "secret", "r00t");
             fs::create_symlink(d / "secret", d / "data" / "link.json");
             return d / "data" / "link.json";
         },
         Failure::OutsideDirectory, "a link that leads out of", true},
    };
}

TEST(RegularFileTest, OnlyARegularFileWithinItsLimitIsReadAndNothingBlocks) {
    for (const auto& hostile : HostileFiles()) {
        SCOPED_TRACE(hostile.name);
        Support::TempDirectory directory;
        const auto path = hostile.make(directory.Path());
        // Confinement is to "data", not to the whole temporary directory, which also holds the
        // link's target.
        const std::optional<fs::path> within =
            hostile.confined ? std::optional(directory.Path() / "data") : std::nullopt;
        const auto read = Engine::RegularFile::Read(path, Limit, within);
        const auto* problem = std::get_if<Engine::RegularFile::Problem>(&read);
        // A null pointer means the read returned text instead of a problem; stopping here keeps
        // the next lines from dereferencing it.
        ASSERT_NE(problem, nullptr);
        EXPECT_EQ(problem->failure, hostile.failure);
        EXPECT_NE(problem->message.find(hostile.message), std::string::npos) << problem->message;
    }
}

TEST(RegularFileTest, ReadsAFileUpToItsLimitAndALinkThatStaysWithin) {
    Support::TempDirectory directory;
    // Exactly 4096 bytes must pass, which with the refused 4097 fixes the limit as inclusive.
    const std::string full(Limit, 'x');
    Write(directory.Path() / "full.json", full);
    fs::create_directory(directory.Path() / "data");
    Write(directory.Path() / "data" / "real.json", "{}");
    // A relative target is resolved from the link's own directory, so this leads to data/real.json
    // and stays within.
    fs::create_symlink("real.json", directory.Path() / "data" / "link.json");
    EXPECT_EQ(
        std::get<std::string>(Engine::RegularFile::Read(directory.Path() / "full.json", Limit)),
        full);
    EXPECT_EQ(std::get<std::string>(Engine::RegularFile::Read(
                  directory.Path() / "data" / "link.json", Limit, directory.Path() / "data")),
              "{}");
}

}  // namespace
