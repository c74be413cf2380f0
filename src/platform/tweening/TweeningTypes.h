#pragma once

/// Registers the tween facility's enumerations (Ease, LoopType), so that scene data can
/// name an ease ("OutBounce") or give its number.
void RegisterTweeningTypes();
