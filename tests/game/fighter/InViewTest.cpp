#include "MovementFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

using engine::Key;
using game::Player;

namespace {

constexpr float kMargin = 0.02f;  // of the view's width and height, kept clear around a fighter

// Whether the whole fighter, feet to head and front to back, is inside the match camera's
// view with the margin; `where` says where it is when it is not.
bool IsWhollyInView(const Player& fighter, std::string& where) {
    const engine::Camera& camera = *engine::Camera::Main();
    const glm::vec3 feet = fighter.transform().position();
    const float height = fighter.bodyBox->size().y;
    const float reach = fighter.BodyHalfWidthAlongLine();
    bool inside = true;
    where.clear();
    for (const glm::vec3& point : {feet, feet + glm::vec3(0.0f, height, 0.0f), feet + glm::vec3(0.0f, height / 2, -reach),
                                   feet + glm::vec3(0.0f, height / 2, reach)}) {
        const glm::vec3 seen = camera.WorldToViewportPoint(point);
        inside = inside && seen.x >= kMargin && seen.x <= 1.0f - kMargin && seen.y >= kMargin && seen.y <= 1.0f - kMargin;
        where += "(" + std::to_string(seen.x) + ", " + std::to_string(seen.y) + ") ";
    }
    return inside;
}

}  // namespace

// Walking away from an opponent who stands still ends where the camera still shows both
// fighters whole: the view's edges hold the walker, at either end of the stage, whether the
// person walks or the opponent does, on a wide screen and on a squarer one.
using InViewTest = MovementFixture;

TEST_F(InViewTest, BothFightersStayInViewWhileOneWalksAwayToAStageEnd) {
    struct Case {
        const char* name;
        float personZ, opponentZ;
        Player* walker;
        void (Player::*walkAway)();
    };
    const Case cases[] = {Case{"person to the left end", -3.5f, 3.5f, &person(), &Player::OnPointerDownMoveBack},
                          Case{"person to the right end", 3.5f, -3.5f, &person(), &Player::OnPointerDownMoveForward},
                          Case{"opponent to the right end", -3.5f, 3.5f, &opponent(), &Player::OnPointerDownMoveForward},
                          Case{"opponent to the left end", 3.5f, -3.5f, &opponent(), &Player::OnPointerDownMoveBack}};
    for (const glm::ivec2 screen : {glm::ivec2(1920, 1080), glm::ivec2(960, 720)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(screen.x) + "x" + std::to_string(screen.y));
            engine::Screen::SetSize(screen);
            Place(person(), c.personZ);
            Place(opponent(), c.opponentZ);
            RunGameSeconds(1.5);
            (c.walker->*c.walkAway)();
            int outOfView = 0;
            std::string where;
            for (int frame = 0; frame < 960 && outOfView < 3; ++frame) {
                Frame();
                for (const Player* fighter : {&person(), &opponent()})
                    if (!IsWhollyInView(*fighter, where)) {
                        ++outOfView;
                        ADD_FAILURE() << (fighter == &person() ? "person" : "opponent") << " out of view at frame " << frame
                                      << ": " << where;
                    }
            }
            EXPECT_EQ(outOfView, 0);
            EXPECT_GT(std::abs(Z(person()) - Z(opponent())), screen.x > 1000 ? 9.0f : 6.0f) << "the walk went on";
            EXPECT_EQ(c.walker->rig->velocity().z, 0.0f) << "held at the edge";
            c.walker->OnPointerUpMoveBack();
            c.walker->OnPointerUpMoveForward();
            RunGameSeconds(0.2);
        }
    }
}
