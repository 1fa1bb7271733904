// Fuzz entry for the player record line and the damage text: any bytes must parse or be refused without harm,
// and a record that was read must write a line that reads back to the same line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "round/ZTPlayerRecord.h"
#include "round/ZTWireText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    (void)ZTPlayerRecord::ParsePlayerIdFromString(line);
    ZTWireText::Damage damage, damageAgain;
    if (ZTWireText::ParseDamageText(line, damage)) {
        // The identifier may hold anything but "@"; what was read writes back to the same reading.
        if (!ZTWireText::ParseDamageText(ZTWireText::WriteDamageText(damage.attackerId, damage.amount),
                                         damageAgain))
            std::abort();
        if (damageAgain.attackerId != damage.attackerId || damageAgain.amount != damage.amount) std::abort();
    }

    ZTPlayerRecord record;
    const ZTPlayerRecord untouched = record;
    if (!record.ParseStringToPlayerInfo(line)) {
        if (!(record == untouched)) std::abort();  // a refused line changes nothing
        return 0;
    }
    const std::string written = record.ParsePlayerInfoToString();
    ZTPlayerRecord again;
    if (!again.ParseStringToPlayerInfo(written)) std::abort();
    if (again.ParsePlayerInfoToString() != written) std::abort();
    return 0;
}
