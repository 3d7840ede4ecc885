#include "engine/prefs/StoreFiles.h"
#include "game/menu/CharacterInPage.h"
#include "game/menu/CharacterPage.h"
#include "game/menu/ShopFixture.h"

#include <filesystem>
#include <map>
#include <algorithm>
#include <functional>
#include <set>

namespace {

// What a purchase changes: the balances and every record a purchase writes.
const char* const kPurchaseKeys[] = {"Money",
                                     "Gem",
                                     "CurrentCharacter",
                                     "CharacterIsOwned2",
                                     "Character0Inventory0Owned",
                                     "Character0Inventory0Value",
                                     "Character0Inventory0ExtraValue",
                                     "Character0Inventory0Level",
                                     "Character0Rune1Owned",
                                     "Character0Rune1Value",
                                     "Reward0"};

using Profile = std::map<std::string, std::string>;

Profile ReadProfile(const std::string& file) {
    const FileReader reader(file);
    Profile profile;
    for (const char* key : kPurchaseKeys) profile[key] = reader.Stored(key).value_or("");
    return profile;
}

std::string Describe(const Profile& profile) {
    std::string text;
    for (const auto& [key, value] : profile) text += key + "=" + value + " ";
    return text;
}

struct ProfileFolder {
    TempFolder folder;
    std::string file = folder / "profile.sqlite";
};

// The menu on a profile file, to see what a crash would leave of it.
class PurchaseCrashTest : public ProfileFolder, public ShopFixture {
protected:
    PurchaseCrashTest() : ShopFixture(engine::PreferenceStore::Open(file)) {}

    void SetUp() override {
        prefs().SetString("FirstMoney", "OK");
        prefs().SetString("FirstGem", "OK");
        Balances(60000, 500);
        prefs().SetString("Chapter0Stage4Clear", "OK");  // earns reward 0
        ShopFixture::SetUp();
    }

    // The profile a crash right after `frames` whole frames of the log would leave: the
    // file as it is with its log cut there. A transaction whose end is cut off is as if
    // it had never been written.
    Profile ProfileAfterCrash(std::size_t frames) {
        const std::string copy = folder / ("crash" + std::to_string(frames) + ".sqlite");
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        const std::string log = ReadBytes(file + "-wal");
        WriteBytes(copy + "-wal", log.substr(0, std::min(log.size(), kLogHeader + frames * LogFrameBytes())));
        Profile profile = ReadProfile(copy);
        for (const char* sidecar : {"", "-wal", "-shm"}) std::filesystem::remove(copy + sidecar);
        return profile;
    }
    std::size_t LogFrames() { return (ReadBytes(file + "-wal").size() - kLogHeader) / LogFrameBytes(); }
    std::size_t LogFrameBytes() {
        const std::string log = ReadBytes(file + "-wal");
        const auto byte = [&](std::size_t i) { return std::size_t(static_cast<unsigned char>(log[i])); };
        return 24 + (byte(8) << 24 | byte(9) << 16 | byte(10) << 8 | byte(11));  // frame header and page
    }

    static constexpr std::size_t kLogHeader = 32;
};

// Every purchase takes its price and gives what it bought in one transaction: wherever a
// crash cuts the profile's log, the profile is as it was before or after each purchase,
// never with the price paid and the goods missing, or the reverse.
TEST_F(PurchaseCrashTest, ACrashAnywhereKeepsEachPurchaseWholeOrNotAtAll) {
    const std::size_t start = LogFrames();
    std::vector<Profile> whole{ReadProfile(file)};
    const auto purchase = [&](const std::function<void()>& act) {
        act();
        whole.push_back(ReadProfile(file));
        ASSERT_NE(whole.back(), whole[whole.size() - 2]) << "the purchase changed nothing";
    };
    purchase([&] {
        Tap("Canvas/GroupInformation/Inventory0");
        Tap("Canvas/PopupBuy/Panel/BuyGoldButton");
    });
    Tap("Canvas/GroupInformation/Inventory0");
    purchase([&] { Tap("Canvas/PopupUpgrade/Panel/UpgradeButton"); });
    purchase([&] { Tap("Canvas/PopupUpgrade/Panel/UpgradeButton"); });
    Back();
    purchase([&] {
        Tap("Canvas/GroupInformation/Rune1");
        Tap("Canvas/PopupBuy/Panel/BuyGemButton");
    });
    Tap("Canvas/TabBar/CharacterTab");
    purchase([&] { Tap(PathOf(game::CharacterPage::Instance->listCharacter[2]->gameObject()) + "/Buttons/BuyGoldButton"); });
    Tap("Canvas/TabBar/StoreTab");
    purchase([&] { Tap("Canvas/StorePage/Content/Packs/Rows/Row0/Pack1/BuyButton"); });
    Tap("Canvas/ResultPurchase/Panel/CloseButton");
    Tap("Canvas/TabBar/RewardTab");
    Tap("Canvas/RewardPage/Content/Chips/Chip0");
    purchase([&] { Tap("Canvas/RewardPage/Content/Groups/Group0/Reward0/Claim/ClaimButton"); });
    ASSERT_EQ(whole.back()["Money"], "int:46450");  // 60000 - 5000 - 200 - 350 - 20000 + 10000 + 2000

    const std::size_t end = LogFrames();
    ASSERT_GT(end - start, whole.size()) << "each purchase's transaction spans log frames to cut between";
    std::set<std::size_t> seen;
    for (std::size_t frames = start; frames <= end; ++frames) {
        const Profile left = ProfileAfterCrash(frames);
        const auto match = std::find(whole.begin(), whole.end(), left);
        EXPECT_NE(match, whole.end()) << "a crash after log frame " << frames << " leaves " << Describe(left);
        if (match != whole.end()) seen.insert(static_cast<std::size_t>(match - whole.begin()));
    }
    EXPECT_EQ(seen.size(), whole.size()) << "every purchase was cut before and after";
}

}  // namespace
