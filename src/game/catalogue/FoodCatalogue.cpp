/*
 * Holds the fixed table of foods and serves it as records keyed by field name. foodArray builds a
 * new list from the table on each call, and foodDicDataWithFid searches such a list, so even a
 * single lookup converts the whole table.
 */
#include "game/catalogue/FoodCatalogue.h"

#include "game/catalogue/CatalogueLookup.h"

namespace pl {

namespace {

// Numbers are kept as text too, and the lookup by fid reads them as integers through InfoDict.
struct FoodRow {
    const char* fid;
    const char* foodName;
    const char* foodNameEn;
    const char* foodPrice;
    // Going by the recipe texts, the digits are the amounts of milk, egg, sugar and chocolate,
    // then 1 for frozen or 2 for baked: 22221 is two of each, frozen. Being text, 01622 keeps its
    // leading zero.
    const char* cookBook;
    const char* foodURL;
    const char* cookDes;
    const char* cookDesEn;
};

// The recipe texts are shown to the player as they are written here.
// clang-format off
constexpr FoodRow kFoods[] = {
    {"1", "提拉米苏", "Tiramisu", "300", "01622", "cooking/food_tilamisu.png",
     "提拉米苏：1个鸡蛋，6份白糖，2份巧克力，烘焙。寓意'记住我'，‘把我带走’。",
     "Tiramisu: 1 eggs, 6 white sugar，2 chocolate, baked. Meaning 'remember me', 'take me away'."},
    {"2", "马卡龙", "Macaron", "200", "02212", "cooking/food_macaroon.png",
     "马卡龙：2个鸡蛋，2份白糖，1份巧克力，烘焙。法国美食，寓意是思念，代表青春的心意",
     "MaCaron: 2 eggs, 2 sugar, 1 chocolate, roast. French cuisine, meaning miss, represents the heart of youth."},
    {"3", "特玛星浪", "Toamasina", "320", "22221", "cooking/food_temaxinglang.png",
     "特玛星浪：2份牛奶，2个鸡蛋，2份白糖，2份巧克力，冰冻。代表银河的浪漫。",
     "Toamasina: 2 milk, 2 eggs, 2 sugar, 2 chocolate, frozen. The romance of galaxy."},
    {"4", "棉花冰糕", "Cotton ice cream", "350", "50501", "cooking/food_iceCream.png",
     "棉花冰糕：5份牛奶，5份白糖，冰冻。喵们都说是童年的味道。",
     "Cotton ice cream: 5 milk, 5 sugar, frozen. All cats said it's the taste of childhood."},
    {"5", "可可芭娜娜", "Coco Banana", "200", "32102", "cooking/food_cocobanana.png",
     "可可芭娜娜：3份牛奶，2份鸡蛋，1份白糖，烘焙。有趣好吃的点心。",
     "Cocoa: 3 milk, 2 eggs, 1 sugar and roast. Interesting snack."},
    {"6", "焦糖炖蛋", "Cream Brule", "300", "03322", "cooking/food_sugaregg.png",
     "焦糖炖蛋：3份鸡蛋，3份白糖，2份巧克力，烘焙。法国传统点心，吃了一次就忘不掉",
     "Cream Brule: 3 eggs, 3 sugar, baked. French traditional dessert can't be forgotten once."},
};
// clang-format on

}  // namespace

std::vector<InfoDict> foodArray() {
    std::vector<InfoDict> foods;
    for (const FoodRow& row : kFoods) {
        // Both languages go into every record, so the choice between them is left to the reader of
        // the record.
        foods.push_back({{"fid", row.fid},
                         {"foodPrice", row.foodPrice},
                         {"cookBook", row.cookBook},
                         {"cookDes", row.cookDes},
                         {"cookDesEn", row.cookDesEn},
                         {"foodName", row.foodName},
                         {"foodNameEn", row.foodNameEn},
                         {"foodURL", row.foodURL}});
    }
    return foods;
}

InfoDict foodDicDataWithFid(int fid) {
    return lastRowWithId(foodArray(), "fid", fid);
}

}  // namespace pl
