# Content of the hero: prefab, values, HUD pieces.
target_sources(vc_game PRIVATE
)
