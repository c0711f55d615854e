/*
 * Checks the storage helpers, mostly on real files in a temporary folder: finding resources,
 * writing and removing files, judging file names, reading property lists and coding Base64. Bad
 * input comes back as an empty or false result. Where a log is captured its exact content is
 * checked too, which tells a reported failure from a silent one. Texts with a null byte inside
 * need the s suffix, without which they would end at that byte.
 */
#include "Engine/Storage/Files.h"

#include "Engine/Storage/Base64.h"
#include "Engine/Storage/PropertyList.h"
#include "Tests/Support/Engine/Folders.h"
#include "Tests/Support/Engine/LogCapture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

TEST(Files, SearchesThePathsInOrderAndTheRootLast)
{
    const support::TempFolder folder;
    // The content of a file is its own path, so a read tells which one was found. The last name
    // makes root/hd/c a folder.
    for (const char* name : {"root/hd/a", "root/ld/a", "root/ld/b", "root/b", "root/c", "data/d", "root/hd/c/inner"}) {
        folder.write(name, name);
    }
    Files files;
    files.setResourceRoot((folder.path() / "root").native());
    files.setSearchPaths({"hd", "ld"});
    ASSERT_TRUE(files.setWritablePath((folder.path() / "data").native()));

    // Both search paths hold "a", and hd comes first. For "b" the search passes hd, and ld wins
    // over the root.
    EXPECT_EQ(files.read("a"), "root/hd/a");
    EXPECT_EQ(files.read("b"), "root/ld/b");
    EXPECT_EQ(files.read("c"), "root/c") << "a folder of that name is no file";
    // The path ends in a separator although it was set without one, so a name can be appended
    // directly.
    EXPECT_EQ(files.read(files.writablePath() + "d"), "data/d");
    // A path in the data folder is a file there or nothing, not a name to look for among the resources.
    for (const std::string& missing :
         {"d"s, ""s, "hd"s, "a\0b"s, files.writablePath() + "a", files.writablePath(), files.writablePath() + "d\0"s}) {
        // A name must not be cut at its null byte, or "a\0b" would find "a".
        EXPECT_EQ(files.fullPath(missing), "") << missing;
        EXPECT_EQ(files.read(missing), "") << missing;
    }
}

TEST(Files, WritesWholeFilesAndLeavesNothingBehindWhenItCannot)
{
    const support::TempFolder folder;
    const support::LogCapture log;
    const std::string pictures = folder.path() / "pics";
    Files files;

    ASSERT_TRUE(files.write(pictures + "/me.jpg", "old"));
    ASSERT_TRUE(files.write(pictures + "/me.jpg", "n\0w"s));
    EXPECT_EQ(files.read(pictures + "/me.jpg"), "n\0w"s);

    // The path is a folder, so the write must fail; the last check of this test also shows that it
    // left no partial file beside it.
    EXPECT_FALSE(files.write(pictures, "a folder is in the way"));
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr(pictures)));
    EXPECT_FALSE(files.removeFile(pictures));
    EXPECT_TRUE(files.removeDirectory(pictures));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(Files, APlainNameCannotLeaveItsFolder)
{
    // Leading dots do no harm while more follows, as in "..a". Refused below are the empty name,
    // "." and "..", both kinds of slash and a null byte.
    for (const char* name : {"1234.jpg", "..a", "नाम"}) {
        EXPECT_TRUE(isPlainFileName(name)) << name;
    }
    for (const std::string& name : {""s, "."s, ".."s, "../x"s, "/x"s, "a\\b"s, "a\0.jpg"s}) {
        EXPECT_FALSE(isPlainFileName(name)) << name;
    }
}

TEST(PropertyList, KeepsTheTextsAndRefusesADamagedFile)
{
    const support::TempFolder folder;
    const support::LogCapture log;
    // Just the entries with a string value come back: COUNT is a number and LONELY has no value.
    // The single blank is kept, and the comment before the value of EMPTY is passed over.
    const std::string text = R"(<?xml version="1.0"?><plist><dict>
        <key>BLANK</key><string> </string>
        <key>COUNT</key><integer>3</integer>
        <key>EMPTY</key> <!-- none yet --> <string/>
        <key>MIXED</key><string>शब्द &amp; more</string>
        <key>LONELY</key>
    </dict></plist>)";

    EXPECT_THAT(readPropertyList(folder.write("good.plist", text)),
                ElementsAre(Pair("BLANK", " "), Pair("EMPTY", ""), Pair("MIXED", "शब्द & more")));
    EXPECT_TRUE(readPropertyList("missing.plist").empty());
    // The first 120 bytes hold the entry BLANK complete, yet a damaged file yields nothing rather
    // than a part. A missing file yields nothing either, but is not logged.
    EXPECT_TRUE(readPropertyList(folder.write("cut.plist", text.substr(0, 120))).empty());
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("cut.plist")));
}

TEST(Base64, DecodesExactlyWhatItEncodes)
{
    // The cases cover two, one and no padding characters; the last one has bytes that give / and
    // +, and a null byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"\xff\xef\xfe\0"s, "/+/+AA=="}};
    // The forms that write into kept room: onto what is there, and in place of what was there.
    std::string appended = "kept:";
    std::string decoded = "what the longest case left behind";
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes);
        // Cuts back to the five characters of "kept:", which appendBase64 must leave alone.
        appended.resize(5);
        appendBase64(appended, bytes);
        EXPECT_EQ(appended, "kept:" + text);
        EXPECT_EQ(base64Size(bytes.size()), text.size());
        // The string still holds an earlier and often longer result, which must be gone
        // completely.
        EXPECT_TRUE(decodeBase64(text, decoded));
        EXPECT_EQ(decoded, bytes);
    }
    // Refused are missing, surplus or misplaced padding, white space, and characters outside the
    // standard alphabet, such as the - and _ of the URL form.
    for (const char* text : {"Zg", "Zg=", "Z===", "====", "Zg==Zg==", " Zg=", "Zm9v\n", "Zm-_", "Zm9\xe9"}) {
        EXPECT_EQ(decodeBase64(text), std::nullopt) << text;
        EXPECT_FALSE(decodeBase64(text, decoded)) << text;
    }
}

} // namespace
} // namespace engine
