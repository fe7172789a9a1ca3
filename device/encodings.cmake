# What the bytes the pages and r8ctl send mean: DPI codes, rate, lighting, indicator colours,
# key functions, press-gun presets and macro steps. Pure functions and tables on Qt Core only,
# so the fuzz build of the store takes this file as it is.
add_library(r8encodings STATIC
    ${CMAKE_CURRENT_LIST_DIR}/encodings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/gun_presets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_function_codes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/macro_steps.cpp
)
target_include_directories(r8encodings PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(r8encodings PUBLIC Qt6::Core)
