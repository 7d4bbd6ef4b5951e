// The installed tutorial page: every picture and stylesheet it refers to is beside it in the
// build tree's system folder, as the program will find it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

TEST(TutorialPage, EveryLocalReferenceIsInstalledBesideThePage) {
    const std::filesystem::path folder(RP_SYSTEM_FOLDER "/vlthlp");
    std::ifstream in(folder / "index.htm");
    ASSERT_TRUE(in.is_open()) << folder;
    std::stringstream page;
    page << in.rdbuf();
    const std::string html = page.str();
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    const std::regex reference(R"re((?:src|href)="([^"#:]+)")re");
    int references = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), reference);
         it != std::sregex_iterator(); ++it) {
        ++references;
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / (*it)[1].str())) << (*it)[1].str();
    }
    EXPECT_GE(references, 8);  // stylesheet, icon and the six screenshots
}

}  // namespace
