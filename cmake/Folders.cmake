# Include roots that name the folder: a target's headers are included as "folder/Header.h"
# through a root of the target's own that holds only that folder, so they are found by the
# target and the targets linking it, and by no other. A lower folder including a higher one
# fails to compile.
function(skv_folder_include target folder)
    set(root ${CMAKE_BINARY_DIR}/include/${folder})
    # A room of the layer, "platform/forms", sits one level further down its root.
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} PUBLIC ${root})
endfunction()
