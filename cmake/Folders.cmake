# Include roots that name the folder: a target's headers are included as "folder/Header.h"
# through a root of the target's own that holds only that folder, so they are found by the
# target and the targets linking it, and by no other. A lower folder including a higher one
# fails to compile.
function(skv_folder_include target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()
