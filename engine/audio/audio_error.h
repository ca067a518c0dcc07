// The one error type of the sound and music loaders: names the file and the field.
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

class AudioDefinitionError : public std::runtime_error {
public:
    AudioDefinitionError(std::string file, std::string field, const std::string& problem)
        : std::runtime_error(compose(file, field, problem)),
          file_(std::move(file)),
          field_(std::move(field)),
          problem_(problem) {}

    const std::string& file() const { return file_; }
    // Path of the offending field, e.g. "layers[1].wave"; empty for whole-file problems.
    const std::string& field() const { return field_; }
    const std::string& problem() const { return problem_; }

private:
    static std::string compose(const std::string& file, const std::string& field,
                               const std::string& problem) {
        std::string s = file.empty() ? std::string("<definition>") : file;
        if (!field.empty()) s += ": " + field;
        return s + ": " + problem;
    }

    std::string file_;
    std::string field_;
    std::string problem_;
};

}  // namespace eng
