list(APPEND TB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DeviceClass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Feedback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostCalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelReturn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeepingNote.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyboardFocus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Navigation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneChange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Settings.cpp
)
