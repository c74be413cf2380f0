/*
 * Adds up the keys of the progress record, names its members for scene data and reads an optional
 * record from JSON through the codec of the plain record.
 */
#include "tour/PlayerPointCount.h"

#include "platform/core/TypeBuilder.h"

int PlayerPointCount::KeyCount() const {
    // The leading :: is needed because the member of the same name hides the free function inside
    // this class.
    return ::KeyCount(BusinessPoint.Up) + ::KeyCount(BusinessPoint.Down) + ::KeyCount(EconomyPoint.Up) +
           ::KeyCount(EconomyPoint.Down) + ::KeyCount(BothPoint);
}

void PlayerPointCount::Reflect(TypeBuilder<PlayerPointCount>& type) {
    type.field("BusinessPoint", &PlayerPointCount::BusinessPoint)
        .field("EconomyPoint", &PlayerPointCount::EconomyPoint)
        .field("BothPoint", &PlayerPointCount::BothPoint);
}

void FieldCodec<std::shared_ptr<PlayerPointCount>>::Read(const nlohmann::ordered_json& json,
                                                        std::shared_ptr<PlayerPointCount>& out,
                                                        LoadContext& context, const std::string& pointer) {
    if (json.is_null()) {
        out.reset();
        return;
    }
    // The record is filled before it is handed over, so if reading throws, out keeps its former
    // value.
    auto record = std::make_shared<PlayerPointCount>();
    FieldCodec<PlayerPointCount>::Read(json, *record, context, pointer);
    out = std::move(record);
}
