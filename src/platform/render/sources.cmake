# Source files of src/platform/render, listed by hand: ${CMAKE_CURRENT_LIST_DIR}/File.cpp, one a line.
target_sources(vc_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BlobShadow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BodyMesh.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Camera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HumanoidFigure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Light.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextureLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TouchControls.cpp
)
