// Feeds arbitrary bytes into every reader of outside data: each reply decoder
// of the server client, the JSON reader under them, and the settings reader.
// Failing with their documented exceptions is fine; crashing, hanging,
// leaking or any sanitizer report is not.

#include "core/models/json_reader.h"
#include "core/models/models.h"
#include "core/services/app_settings.h"
#include "core/services/reply_decoder.h"

#include <QByteArray>
#include <QJsonObject>

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

template<typename Decode>
void tryDecode(Decode decode)
{
    try {
        decode();
    } catch (const JsonTypeError &) {
    } catch (const SettingsDecodeError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));

    tryDecode([&] { ReplyDecoder::bootstrapInfo(body); });
    tryDecode([&] { ReplyDecoder::user(body); });
    tryDecode([&] { ReplyDecoder::card(body); });
    tryDecode([&] { ReplyDecoder::cardLabel(body); });
    tryDecode([&] { ReplyDecoder::cardMembership(body); });
    tryDecode([&] { ReplyDecoder::itemText(body); });
    tryDecode([&] { ReplyDecoder::projects(body); });
    tryDecode([&] { ReplyDecoder::boardFull(body); });
    tryDecode([&] { ReplyDecoder::listCards(body); });

    // The settings reader: the stored entry is JSON text of one object.
    tryDecode([&] {
        if (const auto json = JsonReader::parse(body)) {
            JsonReader::textForm(*json);
            if (json->isObject())
                AppSettings::fromJson(json->toObject()).toJson();
        }
    });
    return 0;
}
