list(APPEND TB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AppDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssetFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeadlessSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeptSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LearningRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingsFile.cpp
)
