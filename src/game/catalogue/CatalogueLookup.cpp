/*
 * Looks up a catalogue record by a numeric id field and returns it by value.
 */
#include "game/catalogue/CatalogueLookup.h"

namespace pl {

InfoDict lastRowWithId(const std::vector<InfoDict>& rows, std::string_view idKey, int id) {
    InfoDict result;
    for (const InfoDict& row : rows) {
        if (row.intValue(idKey) == id) {
            result = row;
        }
    }
    return result;
}

}  // namespace pl
