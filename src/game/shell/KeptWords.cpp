#include "game/shell/KeptWords.h"

#include "engine/render/LineBreakRules.h"
#include "game/catalogue/FoodCatalogue.h"
#include "game/catalogue/GiftCatalogue.h"
#include "game/catalogue/InfoDict.h"
#include "game/catalogue/PetCatalogue.h"

#include <iterator>
#include <string_view>

namespace pl {

namespace {

// The words of the text tables, the stories and the catalogues' tips and recipes, as a reader
// of Chinese groups them.
// clang-format off
constexpr std::string_view kChineseWords[] = {
    // The screens and guides.
    "欢迎", "猫咪", "不时", "花园", "摆上", "礼物", "食物", "邀请", "它们", "点击", "下方",
    "格子", "摆好", "很快", "来访", "肚子", "来过", "图鉴", "尽快", "秒内", "次数", "抓住",
    "恭喜", "购买", "牛奶", "鸡蛋", "白糖", "巧克力", "烘焙", "冰冻", "照着", "菜谱", "厨房",
    "金币", "不够", "做出", "哎呀", "好吃", "故事", "小屋", "一件", "拥有", "出现", "这里",
    "集齐", "一组", "打开", "一页", "认识", "更多", "解锁", "发出", "谢谢", "复制", "粘贴",
    "朋友", "没能", "现在", "无法", "保存", "进度",
    // The stories.
    "一百", "俯卧撑", "做完", "咕咕", "满是", "汗水", "帮我", "一份", "三杯", "两个", "一勺",
    "放进", "烤箱", "还能", "地板", "不是", "不过", "还是", "真正", "运动员", "从不", "浪费",
    "超长", "午觉", "懒腰", "哈欠", "爪子", "精神", "满满", "抓人", "游戏", "肯定", "老鼠",
    "呼哧", "追来追去", "好玩", "睡觉", "下次", "吃饭", "今天", "好想", "变回", "小奶猫",
    "大家", "童年", "味道", "一整天", "五杯", "五勺", "就行", "冰冰凉凉", "软软", "甜甜",
    "小时候", "开心", "呼噜", "记忆", "也许", "出来", "看到", "小鱼", "刚才", "仔仔细细",
    "身上", "鱼味", "证明", "好啦", "相信", "原来", "一直", "尾巴", "底下", "不好意思",
    "一起", "星星", "挨着", "蜷成", "一团", "翻开", "下一页", "听说", "尝起来", "银河",
    "两杯", "两勺", "两块", "不要", "亮晶晶", "凉丝丝", "今晚", "我们", "星空", "下一章",
    "挺好", "可是", "里面", "没有", "一个", "晴朗", "夜晚", "试试", "主人", "出远门", "安静",
    "打起", "大喵", "最管用", "好呀", "看起来", "好久", "这么", "痛快", "心里", "轻松",
    "最好", "搬到", "小镇", "另一头", "睁着", "圆溜溜", "眼睛", "代表", "思念", "寄给",
    "完美", "粉色", "丝带", "包起来", "一定", "知道", "那我", "写封信", "大王", "行礼",
    "本喵", "挥了挥", "身手", "必须", "敏捷", "凡人", "本事", "本王", "不可能", "一枚",
    "皇家", "勋章", "哈哈", "不论", "输赢", "尽兴", "明天", "跳支舞", "转一圈", "两圈",
    "三圈", "甩了甩", "衣袖", "每次", "焦糖", "一整夜", "没关系", "收拾", "小小的",
    "行李箱", "猜猜", "为什么", "跳上", "箱子", "直直地", "意思", "带走", "旅行", "答应",
    "以后", "照片", "时候", "记得", "行李", "以防万一", "好热", "胡子", "一下", "旁边",
    "树荫", "东西", "救救", "拜托", "按钮", "大热天", "热乎", "晚上",
    // The catalogues' tips and recipes.
    "寓意", "记住", "法国", "美食", "青春", "心意", "浪漫", "有趣", "点心", "传统", "一次",
    "忘不掉", "休息", "一会儿", "冷却", "需要", "古装", "狮子", "温暖", "围巾",
};
// clang-format on

void addNames(std::vector<std::string>& words, const std::vector<InfoDict>& records,
              std::string_view chineseField, std::string_view englishField) {
    for (const InfoDict& record : records) {
        words.push_back(record.stringValue(chineseField));
        words.push_back(record.stringValue(englishField));
    }
}

}  // namespace

std::vector<std::string> keptWords() {
    std::vector<std::string> words(std::begin(kChineseWords), std::end(kChineseWords));
    addNames(words, foodArray(), "foodName", "foodNameEn");
    addNames(words, petDictionaryArrayLevel1(), "petName", "petNameEn");
    addNames(words, giftDictionaryArray(), "gName", "gNameEn");
    return words;
}

void keepGameWordsTogether(engine::LineBreakRules& rules) {
    for (const std::string& word : keptWords()) rules.keepTogether(word);
}

}  // namespace pl
