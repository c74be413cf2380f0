#pragma once
#include <memory>

#include "tour/PointDictionary.h"

template <class T>
class TypeBuilder;

/// The seen keys of one cabin: its Up and its Down registry. A new record holds two new
/// empty dictionaries; copies share them.
struct Points {
    std::shared_ptr<PointDictionary> Up = std::make_shared<PointDictionary>();
    std::shared_ptr<PointDictionary> Down = std::make_shared<PointDictionary>();

    static void Reflect(TypeBuilder<Points>& type);
};
