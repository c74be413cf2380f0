#pragma once

/// Registers the tween library's reflected types: Quenlar::ValueToAction, the enumerations
/// Quenlar::EaseType and Quenlar::ValueType, Test::ValueToDemo and its record Test::test.
void RegisterTweenTypes();
