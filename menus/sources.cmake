list(APPEND TB_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainScreen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParentsCorner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressPage.cpp
)
