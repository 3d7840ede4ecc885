#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Environment.h"
#include "game/content/ContentHotReload.h"
#include "game/content/ContentLibrary.h"
#include "game/content/skills/SkillLook.h"
#include "game/content/skills/SkillPresets.h"
#include "game/scenes/StageScenes.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A designer's copy of the game's data files, given to the game through STRIKELINE_ASSETS;
// one folder for each test, as the tests may run at the same time.
class DesignerCopy {
public:
    DesignerCopy()
        : folder_(test_support::TempPath("strikeline-designer-copy-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()))) {
        fs::remove_all(folder_);
        fs::copy(game::AssetPath(), folder_, fs::copy_options::recursive);
        setenv("STRIKELINE_ASSETS", folder_.c_str(), 1);
    }
    ~DesignerCopy() {
        unsetenv("STRIKELINE_ASSETS");
        game::LoadAllContent();  // the shipped content again, for whoever runs next
        fs::remove_all(folder_);
    }
    DesignerCopy(const DesignerCopy&) = delete;
    DesignerCopy& operator=(const DesignerCopy&) = delete;

    // Replaces the first `from` in a file by `to`, as an edit in a text editor would.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        const fs::path path = folder_ / file;
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        const std::size_t at = content.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        content.replace(at, from.size(), to);
        std::ofstream(path, std::ios::trunc) << content;
    }

private:
    fs::path folder_;
};

glm::vec3 FogColour() { return engine::FindFirstComponent<engine::Environment>()->fogColour; }

}  // namespace

// F5 in a windowed run: the open scene is rebuilt from the files as they are now; an edit
// that does not read leaves the game with what it had and says why.
TEST(ContentReload, F5RebuildsTheOpenSceneFromTheEditedFiles) {
    DesignerCopy copy;
    game::LoadAllContent();
    engine::Engine engine;
    engine::Input input;
    game::ContentHotReload reload(engine);
    engine.AddSystem(input);
    engine.AddSystem(reload);
    game::RegisterStageScenes(engine.scenes());
    engine.LoadSceneNow("Stage4");
    const glm::vec3 shipped = FogColour();
    const auto pressF5 = [&] {
        input.SimulateKeyDown(engine::Key::F5);
        engine.RunFrame(1.0 / 60.0);
        input.SimulateKeyUp(engine::Key::F5);
        engine.RunFrame(1.0 / 60.0);
    };

    copy.Edit("stages/stages.json", R"("fog": {"colour": [0.8, 0.84, 0.9])", R"("fog": {"colour": [0.2, 0.4, 0.6])");
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(FogColour(), shipped) << "nothing is read again until F5";
    pressF5();
    EXPECT_NEAR(FogColour().g, 0.4f, 1e-5f);

    std::vector<std::string> errors;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    copy.Edit("stages/stages.json", R"("fog": {"colour": [0.2, 0.4, 0.6])", R"("fog": {"colour": "fog grey")");
    pressF5();
    engine::Log::SetSink({});
    EXPECT_NEAR(FogColour().g, 0.4f, 1e-5f) << "a faulty edit changes nothing";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("stages.json: stages[3] fog colour: must be a colour"), std::string::npos) << errors[0];
    engine.Shutdown();
}

// The skills' looks and effects are read again with the rest: what the skill code asks for
// after a reload is the edited content.
TEST(ContentReload, TheSkillFilesAreReadAgain) {
    DesignerCopy copy;
    game::LoadAllContent();
    copy.Edit("effects/skill_looks.json", R"("subSkillSpeed": 17)", R"("subSkillSpeed": 21)");
    copy.Edit("effects/skill_effects.json", R"("brightness": 0.9)", R"("brightness": 1.9)");
    EXPECT_FLOAT_EQ(game::SkillLookOf(0).subSkillSpeed, 17.0f) << "nothing is read again until asked";
    ASSERT_EQ(game::ReloadAllContent(), std::nullopt);
    EXPECT_FLOAT_EQ(game::SkillLookOf(0).subSkillSpeed, 21.0f);
    ASSERT_TRUE(game::SkillPresetContent().Get().mainSkill.halo);
    EXPECT_FLOAT_EQ(game::SkillPresetContent().Get().mainSkill.halo->brightness, 1.9f);
}
