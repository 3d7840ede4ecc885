#include "HookRecorder.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Log = std::vector<std::string>;

namespace {

constexpr double kShortFrame = 1.0 / 120.0;  // less than a fixed step

struct Named : Component {
    explicit Named(std::string withName) : name(std::move(withName)) {}
    std::string name;
};
struct Marked : Named {
    using Named::Named;
};
// Not a component, as the UI's pointer receivers are not.
struct Interface {
    virtual ~Interface() = default;
};
struct MarkedWithInterface : Marked, Interface {
    using Marked::Marked;
};

template <class T>
std::string Names() {
    std::string names;
    for (T* found : FindAllComponents<T>()) names += found->name + " ";
    return names;
}

}  // namespace

// Every list, whether first asked for before or after the changes, holds the active and
// enabled components of its type in the order they were made, whatever order they were
// enabled in.
TEST(ComponentLists, HoldTheActiveAndEnabledOnesOfTheirTypeInCreationOrder) {
    Engine engine;
    EXPECT_EQ(Names<Named>(), "");  // asked for while empty
    auto& a = GameObject::Create("A")->AddComponent<Named>("a");
    GameObject* holder = GameObject::Create("Holder");
    auto& b = GameObject::Create("B", &holder->transform())->AddComponent<Marked>("b");
    auto& c = GameObject::Create("C")->AddComponent<MarkedWithInterface>("c");
    auto& d = GameObject::Create("D")->AddComponent<Named>("d");

    b.SetEnabled(false);
    a.SetEnabled(false);
    EXPECT_EQ(Names<Named>(), "c d ");
    a.SetEnabled(true);
    b.SetEnabled(true);
    EXPECT_EQ(Names<Named>(), "a b c d ") << "enabled again, each is back in its place";
    EXPECT_EQ(Names<Marked>(), "b c ") << "a base type finds the derived ones";

    holder->SetActive(false);
    EXPECT_EQ(Names<Named>(), "a c d ");
    EXPECT_EQ(Names<Marked>(), "c ");
    holder->SetActive(true);
    Destroy(&d.gameObject());
    engine.RunFrame(kShortFrame);
    auto& e = GameObject::Create("E")->AddComponent<Marked>("e");
    EXPECT_EQ(Names<Named>(), "a b c e ");
    EXPECT_EQ(Names<Marked>(), "b c e ");
    EXPECT_EQ(Names<MarkedWithInterface>(), "c ") << "first asked for after all of that";
    EXPECT_EQ(FindFirstComponent<Marked>(), &b);

    // Lookups on an object: by type id for components, by cast for other classes.
    EXPECT_EQ(c.gameObject().GetComponent<Named>(), &c);
    EXPECT_EQ(c.gameObject().GetComponent<Interface>(), static_cast<Interface*>(&c));
    EXPECT_EQ(e.gameObject().GetComponent<Interface>(), nullptr);
    EXPECT_EQ(a.gameObject().GetComponent<Marked>(), nullptr);
}

// Within a phase the components are walked in creation order, also while the hooks enable
// and disable others: one enabled behind the walk waits for the next frame, one ahead of it
// takes its turn, one disabled ahead of it loses its turn, and one made during the phase
// waits for the next phase.
TEST(ComponentLists, APhaseWalksThemInCreationOrderWhileHooksChangeThem) {
    Log log;  // outlives the engine, which destroys the recorders
    Engine engine;
    auto& first = GameObject::Create("First")->AddComponent<HookRecorder>(log, "first");
    auto& second = GameObject::Create("Second")->AddComponent<HookRecorder>(log, "second");
    auto& third = GameObject::Create("Third")->AddComponent<HookRecorder>(log, "third");
    auto& fourth = GameObject::Create("Fourth")->AddComponent<HookRecorder>(log, "fourth");
    engine.RunFrame(kShortFrame);  // all started
    first.SetEnabled(false);
    third.SetEnabled(false);
    second.onFrame = [&] {
        first.SetEnabled(true);   // behind the walk
        third.SetEnabled(true);   // ahead of it
        fourth.SetEnabled(false);
        GameObject::Create("Made")->AddComponent<HookRecorder>(log, "made");
        second.onFrame = nullptr;
    };
    log.clear();
    engine.RunFrame(kShortFrame);
    EXPECT_EQ(log, (Log{"second.frame", "first.enable", "third.enable", "fourth.disable", "made.create",
                        "made.enable", "third.frame", "first.late", "second.late", "third.late"}));
    log.clear();
    engine.RunFrame(kShortFrame);  // the third short frame completes a fixed step
    EXPECT_EQ(log, (Log{"made.first", "first.fixed", "second.fixed", "third.fixed", "made.fixed", "first.frame",
                        "second.frame", "third.frame", "made.frame", "first.late", "second.late", "third.late",
                        "made.late"}));
}

// First-frame hooks come in creation order, not in the order the components became active.
TEST(ComponentLists, FirstFrameHooksComeInCreationOrder) {
    Log log;  // outlives the engine, which destroys the recorders
    Engine engine;
    auto& early = GameObject::Create("Early")->AddComponent<HookRecorder>(log, "early");
    auto& late = GameObject::Create("Late")->AddComponent<HookRecorder>(log, "late");
    early.SetEnabled(false);
    late.SetEnabled(false);
    late.SetEnabled(true);
    early.SetEnabled(true);
    log.clear();
    engine.RunFrame(kShortFrame);
    EXPECT_EQ(log, (Log{"early.first", "late.first", "early.frame", "late.frame", "early.late", "late.late"}));
}

namespace {
struct CountsFrames : Component {
    int* frames;
    explicit CountsFrames(int& counter) : frames(&counter) {}
    void OnFrame() override { ++*frames; }
};
struct InheritsTheHook : CountsFrames {
    using CountsFrames::CountsFrames;
};
class KeepsItsHookPrivate : public Component {
public:
    explicit KeepsItsHookPrivate(int& counter) : frames_(&counter) {}

private:
    void OnFrame() override { ++*frames_; }
    int* frames_;
};
}  // namespace

// The frame calls only the hooks a class has, and finds them also when they come from a
// base class or are private.
TEST(ComponentLists, FrameHooksAreFoundWhereverTheClassHasThem) {
    EXPECT_EQ(FrameHooksOf<Named>(), 0);
    EXPECT_EQ(FrameHooksOf<InheritsTheHook>(), kFrameHook);
    Engine engine;
    int inherited = 0;
    int hidden = 0;
    GameObject::Create("A")->AddComponent<InheritsTheHook>(inherited);
    GameObject::Create("B")->AddComponent<KeepsItsHookPrivate>(hidden);
    engine.RunFrame(kShortFrame);
    engine.RunFrame(kShortFrame);
    EXPECT_EQ(inherited, 2);
    EXPECT_EQ(hidden, 2);
}

namespace {
// On its way out it switches its neighbour off and on again, as a hook may.
struct TogglesOnDestroy : Component {
    Component* neighbour = nullptr;
    void OnDestroy() override {
        neighbour->SetEnabled(false);
        neighbour->SetEnabled(true);
    }
};
}  // namespace

// Whatever the last hooks of a destroyed object enable, nothing of it stays in the lists.
TEST(ComponentLists, NothingDestroyedComesBack) {
    Engine engine;
    GameObject* doomed = GameObject::Create("Doomed");
    auto& named = doomed->AddComponent<Named>("doomed");
    doomed->AddComponent<TogglesOnDestroy>().neighbour = &named;
    GameObject::Create("Kept")->AddComponent<Named>("kept");
    EXPECT_EQ(Names<Named>(), "doomed kept ");
    Destroy(doomed);
    engine.RunFrame(kShortFrame);
    EXPECT_EQ(Names<Named>(), "kept ");
}
