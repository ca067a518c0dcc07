#pragma once
// A content folder made for one test and removed with it: a build list of scenes given by name
// and objects (build index = the order they are added), and other files (resources, templates)
// by path.
//
//     TempContent content("loading");
//     content.scene("MainScene", R"({"name": "Hub"})").file("resources/Chispa.json", "{...}");
//     eng::World world(content.root());

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_content {

class TempContent {
public:
    explicit TempContent(std::string_view prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("nuko-" + std::string(prefix) + "-XXXXXX")).string();
        const char* made = ::mkdtemp(pattern.data());
        root_ = made ? made : "";
        std::filesystem::create_directories(root_ + "/scenes");
        writeBuildList();
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // The next build index: scene `name` holding `objects` (JSON objects, comma separated).
    TempContent& scene(std::string_view name, std::string_view objects) {
        std::string fileName = "scenes/" + std::to_string(scenes_.size()) + ".json";
        std::ofstream(root_ + "/" + fileName) << R"({"name": ")" << name << R"(", "objects": [)" << objects << "]}";
        scenes_.push_back({std::string(name), fileName});
        writeBuildList();
        return *this;
    }
    TempContent& file(std::string_view path, std::string_view text) {
        std::filesystem::path p = std::filesystem::path(root_) / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return *this;
    }
    const std::string& root() const { return root_; }

private:
    void writeBuildList() {
        std::ofstream build(root_ + "/build.json");
        build << R"({"scenes": [)";
        for (std::size_t i = 0; i < scenes_.size(); ++i)
            build << (i ? "," : "") << R"({"name": ")" << scenes_[i].first << R"(", "file": ")" << scenes_[i].second << R"("})";
        build << "]}";
    }

    std::string root_;
    std::vector<std::pair<std::string, std::string>> scenes_;
};

}  // namespace testing_content
