// GeneratedSkin: the fixture of the tests that read the generator's
// pictures. The generator runs once per test program, into a temporary
// folder that goes when the program ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>

#include "SkinPicture.h"

class GeneratedSkin : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (s_exitCode != kNotRun)
            return;
        static int argc = 1;
        static char name[] = "skingen_test";
        static char* argv[] = {name, nullptr};
        // The image plugins (JPG, ICO) are found through the application object.
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        s_root = std::filesystem::temp_directory_path() / ("skingen_test_" + std::to_string(::getpid()));
        std::filesystem::remove_all(s_root);
        std::atexit([] { std::filesystem::remove_all(s_root); });
        const std::string command = std::string("\"") + JV_SKINGEN + "\" --hall \"" + (s_root / "hall").string()
                                    + "\" --resources \"" + (s_root / "resources").string() + "\"";
        s_exitCode = std::system(command.c_str());
    }

    static std::filesystem::path pathOf(const SkinPicture& picture)
    {
        return s_root / (picture.root == OutputRoot::ProgramFolder ? "hall" : "resources") / std::string(picture.path);
    }
    static std::filesystem::path hallPath(const std::string& path) { return s_root / "hall" / path; }

    static constexpr int kNotRun = -1000;
    static inline std::filesystem::path s_root;
    static inline int s_exitCode = kNotRun;
};
