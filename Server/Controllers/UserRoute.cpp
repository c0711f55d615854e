#include "Server/Controllers/UserRoute.h"

#include "Core/Names/Protocol.h"
#include "Core/Values/JsonController.h"
#include "Engine/Core/Clock.h"
#include "Models/Social/LuckyDiceInfo.h"
#include "Server/Storage/Configuration.h"
#include "Server/Storage/PlayerStore.h"

#include <fmt/format.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

namespace tavrun::server {

namespace {

/// What the game credits for a gift when the record names no other amount.
constexpr int kGiftCoins = 100;
constexpr std::size_t kMostRecipients = 50;
constexpr std::size_t kMostWaitingDice = 100;
constexpr int kDieFaces = 6;
/// The free magic box comes back after this many seconds.
constexpr std::int64_t kFreeBoxInterval = 4 * 3600;
/// What a magic box holds: coins in steps of ten, and sometimes gems.
constexpr int kBoxCoinSteps[] = {5, 25};
constexpr int kMostBoxGems = 3;
/// A rewarded video pays no more than this.
constexpr std::int64_t kMostVideoCoins = 1000;

enum class Refusal { Failed = 1, LimitReached = 2 };

std::int64_t secondNow()
{
    return std::chrono::floor<std::chrono::seconds>(engine::clock().wallTime()).time_since_epoch().count();
}

/// False, and no change, when there is no amount or the sum would not fit.
template <typename Total>
bool add(Total& total, std::optional<std::int64_t> amount)
{
    Total sum = 0;
    if (!amount || __builtin_add_overflow(total, *amount, &sum)) {
        return false;
    }
    total = sum;
    return true;
}

template <typename Element>
DynamicValueList toList(const std::vector<Element>& elements)
{
    return DynamicValueList(elements.begin(), elements.end());
}

bool grant(const Configuration::Product& product, PlayerRecord& record)
{
    switch (product.kind) {
    case Configuration::Product::Kind::Coins:
        return add(record.coins, product.grant);
    case Configuration::Product::Kind::Gems:
        return add(record.gems, product.grant);
    case Configuration::Product::Kind::MagicBoxes:
        return add(record.board.paidBoxes, product.grant);
    case Configuration::Product::Kind::Booster:
        // As in the game, a booster replaces the one that is running.
        record.boostMultiplier = 0;
        record.boostEndsAt = secondNow();
        return add(record.boostMultiplier, product.grant) && add(record.boostEndsAt, product.seconds);
    }
    return false;
}

/// A payload written member by member, straight into its text, without a map of the values first.
class PayloadText {
public:
    PayloadText() { writer.StartObject(); }

    PayloadText& number(std::string_view key, std::int64_t value)
    {
        name(key);
        writer.Int64(value);
        return *this;
    }
    PayloadText& boolean(std::string_view key, bool value)
    {
        name(key);
        writer.Bool(value);
        return *this;
    }
    PayloadText& text(std::string_view key, std::string_view value)
    {
        name(key);
        write(value);
        return *this;
    }
    PayloadText& texts(std::string_view key, const std::vector<std::string>& values)
    {
        name(key);
        writer.StartArray();
        for (const std::string& value : values) {
            write(value);
        }
        writer.EndArray();
        return *this;
    }
    PayloadText& numbers(std::string_view key, const std::vector<int>& values)
    {
        name(key);
        writer.StartArray();
        for (const int value : values) {
            writer.Int(value);
        }
        writer.EndArray();
        return *this;
    }
    PayloadText& map(std::string_view key, DynamicValueMap values)
    {
        name(key);
        JsonController::recurseRapidJson(writer, DynamicValue(std::move(values)));
        return *this;
    }
    /// A member whose value is JSON text already.
    PayloadText& json(std::string_view key, std::string_view value)
    {
        name(key);
        writer.RawValue(value.data(), value.size(), rapidjson::kObjectType);
        return *this;
    }
    /// The members up to `close` go into a map under `key`.
    PayloadText& open(std::string_view key)
    {
        name(key);
        writer.StartObject();
        return *this;
    }
    PayloadText& close()
    {
        writer.EndObject();
        return *this;
    }

    [[nodiscard]] std::string_view finished()
    {
        writer.EndObject();
        return {buffer.GetString(), buffer.GetSize()};
    }

private:
    void name(std::string_view key) { writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size())); }
    /// A text ends at a NUL, as it does in a map's text.
    void write(std::string_view value)
    {
        value = value.substr(0, value.find('\0'));
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }

    rapidjson::StringBuffer buffer;
    JsonController::Writer writer{buffer};
};

} // namespace

/// One request and what comes of it. A handler works on `record`, which is saved only if it sets `accepted`.
struct UserRoute::Exchange {
    void answer(std::string_view type, const DynamicValueMap& payload)
    {
        answerWritten(type, JsonController::getJsonStringFromValueMap(payload));
    }
    void answerWritten(std::string_view type, std::string_view payloadJson)
    {
        reply = Message::toFrame(ROUTE_HEADER::USER, type, payloadJson);
    }

    const Message& request;
    std::string_view socialId;
    PlayerRecord record;
    bool accepted = false;
    /// The answer's frame.
    std::optional<std::string> reply;
};

UserRoute::UserRoute(PlayerStore& players, const Configuration& configuration, std::uint32_t seed)
    : players(players), configuration(configuration), random(seed)
{
}

std::optional<std::string> UserRoute::handle(std::int64_t playerId, std::string_view socialId, const Message& message)
{
    struct Handler {
        std::string_view type;
        void (UserRoute::*run)(Exchange&);
    };
    static constexpr Handler kHandlers[] = {
        {PKT_ID::USER_GET_PACKET, &UserRoute::sendRecord},
        {USER_URI::CLEAR_LEVEL, &UserRoute::clearLevel},
        {USER_URI::HINT, &UserRoute::addCoins},
        {USER_URI::MAGIC_CHEST, &UserRoute::addCoins},
        {USER_URI::EMPTY_JAR, &UserRoute::emptyJar},
        {PKT_ID::EDIT_USERNAME_PACKET, &UserRoute::rename},
        {USER_URI::PUSH_TOKEN, &UserRoute::storePushToken},
        {USER_URI::PURCHASE_RECEIPT, &UserRoute::creditPurchase},
        {USER_URI::GIFT_REDEEMED, &UserRoute::redeemGift},
        {USER_URI::LUCKY_DICE, &UserRoute::sendLuckyDice},
        {USER_URI::LUCKY_DICE_ROLL, &UserRoute::rollLuckyDie},
        {PKT_ID::GET_BOX_OPEN_PACKET, &UserRoute::openMagicBox},
        {PKT_ID::REDEEM_REF_CODE_PACKET, &UserRoute::redeemCode},
        {USER_URI::VIDEO_WATCHED, &UserRoute::creditVideo},
        {USER_URI::EDIT_PROFILE, &UserRoute::editProfile},
        {USER_URI::HOURLY_REWARD, &UserRoute::restartFreeBox},
        {USER_URI::FTUE_STAGE, &UserRoute::storeTutorialStage},
    };
    const Handler* handler = std::ranges::find(kHandlers, message.type, &Handler::type);
    const std::optional<PlayerRecord> before = players.find(playerId);
    if (handler == std::end(kHandlers) || !before) {
        return std::nullopt;
    }

    Exchange exchange{message, socialId, *before};
    const bool committed = players.atomically([&] {
        (this->*handler->run)(exchange);
        if (exchange.accepted && exchange.record != *before) {
            players.save(exchange.record);
        }
    });
    if (!exchange.accepted && onRefused) {
        onRefused(fmt::format(R"(refused {{}} "{}" messages)", handler->type));
    }
    // What could not be saved is not answered: a receipt then stays with the store, and is delivered again.
    return committed ? exchange.reply : std::nullopt;
}

void UserRoute::sendRecord(Exchange& exchange)
{
    PlayerRecord& record = exchange.record;
    if (record.name.empty()) {
        record.name = exchange.request.text("name").value_or("");
    }
    // Every answer of every player carries the room stakes, which are the same text each time. The members go in the
    // order of their keys, as a map of them would be written; the board games' counts as plain ints, as the game
    // takes them.
    const BoardRecord& board = record.board;
    const std::int64_t now = secondNow();
    PayloadText payload;
    payload.number("2GW", board.twoPlayerWins).number("4GW", board.fourPlayerWins).text("AV", board.avatar);
    if (record.boostEndsAt > now) {
        payload.open("BOS").number("ML", record.boostMultiplier).number("TL", record.boostEndsAt - now).close();
    }
    payload.map("CFV", configuration.versions())
        .number("EXF", record.extraWords)
        .number("EXR", record.jarsEmptied)
        .number("GP", board.gamesPlayed)
        .texts("LDA", record.dice)
        .numbers("LDR", record.rolls)
        .number("MB", board.paidBoxes)
        .text("PUZ", record.puzzle)
        .json("RCN", configuration.roomStakes())
        .number("TUGW", board.teamWins)
        .number("WA", board.totalWon)
        .number("WS", board.winStreak)
        .open("chest")
        .number("interval", kFreeBoxInterval)
        .number("next", std::max<std::int64_t>(board.nextFreeBoxAt - now, 0))
        .close()
        .number("coins", record.coins)
        .number("ftueStage", board.tutorialStage)
        .text("id", std::to_string(record.id))
        .number("level", record.level)
        .text("name", record.name.empty() ? fmt::format("Guest{}", record.id) : record.name)
        .boolean("payer", record.hasPaid)
        .number("potions", record.gems)
        .number("xp", board.xp);
    exchange.accepted = true;
    exchange.answerWritten(PKT_ID::USER_GET_RESPONSE_PACKET, payload.finished());
}

void UserRoute::clearLevel(Exchange& exchange)
{
    const std::int64_t level = exchange.request.integer("LV").value_or(0);
    const std::int64_t extraWords = exchange.request.integer("EW").value_or(-1);
    const std::optional<std::string> puzzle = exchange.request.text("PZ");
    if (level < 1 || !std::in_range<int>(level) || extraWords < 0 || !puzzle) {
        return;
    }
    // The game sends a cleared level again until it hears which level the server has, so a level counted already is
    // only answered.
    PlayerRecord& record = exchange.record;
    const int had = record.level;
    if (level <= had) {
        exchange.accepted = true;
    } else if (add(record.coins, exchange.request.integer(FID::COINS)) && add(record.extraWords, extraWords)) {
        exchange.accepted = true;
        record.level = static_cast<int>(level);
        record.puzzle = *puzzle;
    }
    exchange.answer(USER_URI::CLEAR_LEVEL, DynamicValueMap{{"LV", exchange.accepted ? record.level : had}});
}

void UserRoute::addCoins(Exchange& exchange)
{
    exchange.accepted = add(exchange.record.coins, exchange.request.integer("coins"));
}

void UserRoute::emptyJar(Exchange& exchange)
{
    // A game that names the bottle sends it again until it hears how many jars have been emptied, so a bottle that was
    // counted already is only answered, and one that would leave an earlier bottle unpaid is refused.
    const bool named = exchange.request.payload.contains("EXR");
    const std::optional<std::int64_t> bottle = exchange.request.integer("EXR");
    PlayerRecord& record = exchange.record;
    if (!named || (bottle && *bottle == std::int64_t{record.jarsEmptied} + 1)) {
        addCoins(exchange);
        exchange.accepted = exchange.accepted && add(record.jarsEmptied, 1);
    } else {
        exchange.accepted = bottle && *bottle >= 1 && *bottle <= record.jarsEmptied;
    }
    if (named) {
        exchange.answer(USER_URI::EMPTY_JAR, DynamicValueMap{{"EXR", record.jarsEmptied}});
    }
}

void UserRoute::rename(Exchange& exchange)
{
    exchange.record.name = exchange.request.text(FID::USERNAME).value_or("");
    exchange.accepted = !exchange.record.name.empty();
}

void UserRoute::storePushToken(Exchange& exchange)
{
    const std::optional<std::string> token = exchange.request.text("TK", Message::kLongestToken);
    exchange.record.pushToken = token.value_or("");
    exchange.accepted = token.has_value();
}

void UserRoute::creditPurchase(Exchange& exchange)
{
    const std::string productId = exchange.request.text("pkgId").value_or("");
    const std::string transactionId = exchange.request.text("txnId").value_or("");
    const std::optional<Configuration::Product> product = configuration.findProduct(productId);

    const PlayerRecord before = exchange.record;
    PlayerRecord& after = exchange.record;
    after.hasPaid = true;
    exchange.accepted = product && !transactionId.empty() && grant(*product, after)
        && players.claimPurchase(transactionId, after.id, productId);

    DynamicValueMap fields{{"SU", exchange.accepted}, {"pkgId", productId}, {"txnId", transactionId}};
    if (exchange.accepted) {
        fields[FID::COINS] = after.coins - before.coins;
        fields[FID::POTIONS] = after.gems - before.gems;
        if (product->kind == Configuration::Product::Kind::MagicBoxes) {
            fields["MB"] = after.board.paidBoxes - before.board.paidBoxes;
        }
    }
    exchange.answer(PKT_ID::PURCHASE_ACK, std::move(fields));
}

void UserRoute::redeemGift(Exchange& exchange)
{
    const std::string sender = exchange.request.text(MID::USER_ID).value_or("");
    DynamicValueMap fields{{MID::USER_ID, sender}, {"NM", exchange.request.text("NM").value_or("")}};
    if (sender.empty() || !add(exchange.record.coins, kGiftCoins)) {
        fields[FID::ERROR] = Refusal::Failed;
    } else if (!players.claimFavour(PlayerStore::Favour::Gift, exchange.record.id, sender, secondNow())) {
        fields[FID::ERROR] = Refusal::LimitReached;
    }
    exchange.accepted = !fields.contains(FID::ERROR);
    exchange.answer(exchange.request.type, std::move(fields));
}

void UserRoute::sendLuckyDice(Exchange& exchange)
{
    // The sender is whoever joined, not whom the payload names. A "|" would shift the fields of the die's text.
    const std::string_view sender = exchange.socialId;
    const std::optional<std::string> recipients = exchange.request.text("TL", Message::kLongestToken);
    exchange.accepted = recipients && !sender.empty() && sender.find('|') == std::string_view::npos;
    if (!exchange.accepted) {
        return;
    }
    const std::int64_t now = secondNow();
    for (const auto id : *recipients | std::views::split(',') | std::views::take(kMostRecipients)) {
        std::optional<PlayerRecord> recipient = players.findBySocialId(std::string(id.begin(), id.end()));
        if (recipient && recipient->id != exchange.record.id && recipient->dice.size() < kMostWaitingDice
            && players.claimFavour(PlayerStore::Favour::LuckyDie, recipient->id, sender, now)) {
            recipient->dice.push_back(fmt::format("{}|{}|{}|", exchange.record.id, sender, now));
            players.save(*recipient);
        }
    }
}

void UserRoute::rollLuckyDie(Exchange& exchange)
{
    PlayerRecord& record = exchange.record;
    if (record.dice.empty() || exchange.request.text("LD", Message::kLongestToken) != record.dice.front()) {
        exchange.answer(exchange.request.type,
                        {{FID::ERROR, Refusal::Failed}, {"LDA", toList(record.dice)}, {"LDR", toList(record.rolls)}});
        return;
    }
    const int number = std::uniform_int_distribution(1, kDieFaces)(random);
    record.dice.erase(record.dice.begin());
    record.rolls.push_back(number);
    if (const std::vector<int>& set = record.rolls; std::ssize(set) >= LuckyDiceInfo::kRollsInSet) {
        add(record.gems, configuration.luckyDiceReward(LuckyDiceInfo::combinationOf(set[0], set[1], set[2])));
        record.rolls.clear();
    }
    exchange.accepted = true;
    exchange.answer(exchange.request.type, {{"NM", number}});
}

} // namespace tavrun::server

namespace tavrun::server {

void UserRoute::openMagicBox(Exchange& exchange)
{
    // The free box first; with none held, no answer, as the game expects.
    BoardRecord& board = exchange.record.board;
    const std::int64_t now = secondNow();
    if (board.nextFreeBoxAt <= now) {
        board.nextFreeBoxAt = now + kFreeBoxInterval;
    } else if (board.paidBoxes > 0) {
        --board.paidBoxes;
    } else {
        return;
    }
    const int coins = 10 * std::uniform_int_distribution(kBoxCoinSteps[0], kBoxCoinSteps[1])(random);
    const int gems = std::uniform_int_distribution(0, kMostBoxGems)(random);
    exchange.accepted = add(exchange.record.coins, coins) && add(exchange.record.gems, gems);
    DynamicValueMap contents{{"co", coins}};
    if (gems > 0) {
        contents["po"] = gems;
    }
    exchange.answer(PKT_ID::BOX_OPEN_RESULT_PACKET, std::move(contents));
}

void UserRoute::restartFreeBox(Exchange& exchange)
{
    // The game restarts its own countdown and credits nothing; the free box waits as long on both sides.
    exchange.record.board.nextFreeBoxAt = secondNow() + kFreeBoxInterval;
    exchange.accepted = true;
}

void UserRoute::storeTutorialStage(Exchange& exchange)
{
    const std::optional<std::int64_t> stage = exchange.request.integer("ftue");
    exchange.accepted = stage && std::in_range<int>(*stage) && *stage >= 0;
    if (exchange.accepted) {
        exchange.record.board.tutorialStage = static_cast<int>(*stage);
    }
}

void UserRoute::redeemCode(Exchange& exchange)
{
    // Always answered: the game's spinner waits for it with no time-out.
    const std::optional<std::string> code = exchange.request.text("CD");
    const std::optional<int> gems = code ? configuration.redeemableGems(*code) : std::nullopt;
    if (!gems || exchange.request.integer("TY") != 1 || !add(exchange.record.gems, *gems)) {
        exchange.answer(exchange.request.type, {{FID::ERROR, Refusal::Failed}});
    } else if (!players.claimRedemption(*code, exchange.record.id)) {
        exchange.answer(exchange.request.type, {{FID::ERROR, Refusal::LimitReached}});
    } else {
        exchange.accepted = true;
        exchange.answer(exchange.request.type, {{"PO", *gems}});
    }
}

void UserRoute::creditVideo(Exchange& exchange)
{
    const std::int64_t coins = exchange.request.integer("coins").value_or(0);
    exchange.accepted = coins > 0 && coins <= kMostVideoCoins && add(exchange.record.coins, coins);
}

void UserRoute::editProfile(Exchange& exchange)
{
    // An empty name leaves the name; an empty avatar stands for the social network's picture.
    const std::optional<std::string> name = exchange.request.text(FID::USERNAME);
    const std::optional<std::string> avatar = exchange.request.text("AV");
    if (!name || !avatar) {
        return;
    }
    if (!name->empty()) {
        exchange.record.name = *name;
    }
    exchange.record.board.avatar = *avatar;
    exchange.accepted = true;
}

} // namespace tavrun::server
