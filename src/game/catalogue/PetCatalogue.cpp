/*
 * Keeps the cats as rows of constant text and turns them into records on request. makeRecord
 * copies the columns that every row fills and passes the optional ones through setIfPresent, so a
 * record holds only the keys its cat has. The lookup by pid goes through the same full list, so
 * both ways of reading give equal records.
 */
#include "game/catalogue/PetCatalogue.h"

#include "game/catalogue/CatalogueLookup.h"

namespace pl {

namespace {

// nullptr marks a key the row does not hold.
struct PetRow {
    const char* pid;
    // The number in a picture's name is not a reliable pid: pid 2 uses cat1B, while pid 18 uses
    // cat18. The path has to be read from the row, not built from the pid.
    const char* petURL;
    const char* petWidth;
    const char* petLevel;
    // This and petSportCount go together: a row sets both or leaves both null. The file name need
    // not match the picture's either, as pid 13 pairs cat12D with sportCat2D.
    const char* petSportURL;
    const char* petSportCount;
    // The placeholders hold an empty text here, not nullptr, so their records do have the name
    // keys.
    const char* petName;
    const char* petNameEn;
    // Null in both languages for the two placeholders; the cats from pid 1 on have both texts.
    const char* restTip;
    const char* restTipEn;
};

// clang-format off
constexpr PetRow kPets[] = {
    {"10000", "pet/catMirelo.png", "160", "1", nullptr, nullptr, "", "", nullptr, nullptr},
    {"0", "pet/catEmpty.png", "160", "1", nullptr, nullptr, "", "", nullptr, nullptr},
    {"1", "pet/cat0A.png", "160", "1", "catsport/sportCatA.plist", "15",
     "黑糖", "Brown Sugar", "1，2，3!Exercise!", "I need take a rest~"},
    {"2", "pet/cat1B.png", "150", "1", nullptr, nullptr,
     "豆子", "Soya", "休息一会再跟你玩～", "I need take a rest~"},
    {"3", "pet/cat2C.png", "180", "3", nullptr, nullptr,
     "包子", "Bun", "吃饭睡觉打豆豆～", "Eat,sleep and play peas"},
    {"4", "pet/cat3D.png", "150", "3", "catsport/sportCat3D.plist", "24",
     "咸鱼", "Salted Fish", "有看到我的小鱼吗？", "have you saw my fish?"},
    {"5", "pet/cat4E.png", "150", "2", nullptr, nullptr,
     "布丁", "Pudding", "休息一会儿～喵～", "Meow~"},
    {"6", "pet/cat5F.png", "150", "2", "catsport/sportCat5F.plist", "20",
     "茉莉", "Jasmine", "一起看会书吧～", "Let's read book~"},
    {"7", "pet/cat6G.png", "150", "1", nullptr, nullptr,
     "泡芙", "Puff", "呼～呼～呼～", "Huhuuuu~"},
    {"8", "pet/cat7H.png", "170", "3", "catsport/sportCatH.plist", "28",
     "西瓜大喵", "DAV", "主人给大喵弄丢了～", "I miss my master~"},
    {"9", "pet/cat8I.png", "150", "1", "catsport/sportCat8I.plist", "32",
     "泡泡", "Bubble", "休息一会儿再玩～", "I need take a rest~"},
    {"10", "pet/cat9A.png", "150", "3", nullptr, nullptr,
     "泡泡(古装)", "Bubble", "喵喵喵～", "Meow~"},
    {"11", "pet/cat10B.png", "150", "3", nullptr, nullptr,
     "咸鱼(古装)", "Salted Fish", "有看到我的大鱼吗？", "Have you saw my big fish?"},
    {"12", "pet/cat11C.png", "150", "5", nullptr, nullptr,
     "大王喵(古装)", "King Miao", "本喵cos得像吗？", "Just cos it"},
    {"13", "pet/cat12D.png", "150", "1", "catsport/sportCat2D.plist", "23",
     "泡芙(古装)", "Puff", "动次打次呼噜～", "zzzzZZ~"},
    {"14", "pet/cat13E.png", "150", "1", nullptr, nullptr,
     "豆子(古装)", "Soya", "喵喵～", "meow~"},
    {"15", "pet/cat14F.png", "150", "1", nullptr, nullptr,
     "布丁(古装)", "Pudding", "休息一下再玩～", "I need take a rest~"},
    {"16", "pet/cat15G.png", "150", "1", nullptr, nullptr,
     "黑糖(古装)", "Brown Sugar", "CD冷却中～", "CDing~"},
    {"17", "pet/cat16H.png", "180", "4", "catsport/sportCat2H.plist", "22",
     "美人喵(古装)", "Beauty Miao", "容我跳会舞～", "Let's dance~"},
    {"18", "pet/cat18.png", "180", "3", nullptr, nullptr,
     "茉莉(金牛)", "Jasmine(Taurus)", "需要休息一会儿～", "I need take a rest~"},
    {"19", "pet/cat19.png", "150", "3", nullptr, nullptr,
     "黑糖(水瓶)", "Sugar(Aquarius)", "啊～吃一口", "There you go."},
    {"20", "pet/cat20.png", "150", "3", nullptr, nullptr,
     "泡泡(双子A)", "Bubble(GeminiA)", "需要休息一会儿～", "I need take a rest~"},
    {"21", "pet/cat21.png", "150", "3", "catsport/sportCat21.plist", "6",
     "泡泡(双子B)", "Bubble(GeminiB)", "需要休息一会儿～", "I need take a rest~"},
    {"22", "pet/cat22.png", "150", "5", nullptr, nullptr,
     "包子(狮子)", "Baozi(Leo)", "吼!吼!我是狮子～", "I need take a rest~"},
    {"23", "pet/cat23.png", "150", "5", nullptr, nullptr,
     "西瓜(天平)", "Dav(Balance)", "left or right？", "I need take a rest~"},
    {"24", "pet/cat24.png", "150", "4", nullptr, nullptr,
     "豆腐(巨蟹)", "Tofu(Cancer)", "需要休息一会儿～", "I need take a rest~"},
    {"25", "pet/cat25.png", "150", "4", nullptr, nullptr,
     "咸鱼(射手)", "Fish(Sagittarius)", "The love arrow is ready", "I need take a rest~"},
};
// clang-format on

void setIfPresent(InfoDict& record, const char* key, const char* value) {
    // Building a std::string from a null pointer is undefined, so the test has to come first. The
    // key is then left out: has() tells that it is missing, while the readers give an empty text
    // or 0.
    if (value != nullptr) {
        record.set(key, value);
    }
}

// The six columns in the initialiser must never be nullptr, since they are copied without a test.
// The number of keys varies by row: pid 1 gets ten, pid 2 gets eight because it has no sport
// columns, and a placeholder gets six.
InfoDict makeRecord(const PetRow& row) {
    InfoDict record{{"pid", row.pid},           {"petURL", row.petURL},
                    {"petWidth", row.petWidth}, {"petLevel", row.petLevel},
                    {"petName", row.petName},   {"petNameEn", row.petNameEn}};
    setIfPresent(record, "petSportURL", row.petSportURL);
    setIfPresent(record, "petSportCount", row.petSportCount);
    setIfPresent(record, "restTip", row.restTip);
    setIfPresent(record, "restTipEn", row.restTipEn);
    return record;
}

}  // namespace

std::vector<InfoDict> petDictionaryArrayLevel1() {
    std::vector<InfoDict> pets;
    // The final size is known, so the vector allocates once and does not move records while it
    // grows.
    pets.reserve(std::size(kPets));
    for (const PetRow& row : kPets) {
        pets.push_back(makeRecord(row));
    }
    return pets;
}

// Goes by the pid text, not by the place in the list: the placeholders come first, so pid 1 is the
// third row. All 27 records are built for one answer. A caller can test for an unknown pid with
// empty().
InfoDict petDicDataWithPid(int pid) {
    return lastRowWithId(petDictionaryArrayLevel1(), "pid", pid);
}

}  // namespace pl
