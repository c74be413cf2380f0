#pragma once

/// Registers the scene flow, localisation and video panel types with the type registry,
/// after the render, video, user-interface and narration types they build on:
/// - components "LoadSceneManager", "LoadSceneObject", "LoadingBar", "LoadingBarFeed",
///   "SaveLoadScene", "LocalManager", "LocalSprite", "LocalButton" (base "LocalSprite"),
///   "LocalizedVoices" (with its record "LocalizedVoices::LanguageVoices") and
///   "UIVideoPlayer";
/// - enumerations "LocalManager::LanguageType" (Chinese 0, English 1) and
///   "UIVideoPlayer::UIMode" (None 0, Image 1, RawImage 2).
void RegisterSceneflowTypes();
