# The `content` target turns the text sources under content/ into two folders beside bin/:
#   content/  what the backend publishes: Table/, Bundles/ and Notice/
#   assets/   what is built into the game: BaseDB.bytes, Atlas/, resource pictures, Sounds/, Animations/ and Mp4/
# Sources are found by their folder and extension, so adding or deleting one needs no edit here.

if(QUORINEL_CONTENT_FROM)
  add_custom_target(content)
  return()
endif()

set(QUORINEL_PACK_FLAGS "" CACHE STRING "Flags for quorinel-pack, such as --draft")
set(QUORINEL_SOUNDFONT /usr/share/sounds/sf2/TimGM6mb.sf2 CACHE FILEPATH "General MIDI sound font for the music")

set(content_sources ${PROJECT_SOURCE_DIR}/content)
set(content_tools ${PROJECT_SOURCE_DIR}/tools/content)
set(content_published ${PROJECT_BINARY_DIR}/content)
set(content_assets ${PROJECT_BINARY_DIR}/assets)
set(content_bundle_art ${PROJECT_BINARY_DIR}/bundle_art)
set(content_work ${PROJECT_BINARY_DIR}/content_work)
set(content_outputs)

# Makes one file under `destination` for every file that matches `pattern` under content/`folder`, keeping sub-folders.
# TOOL is a script of tools/content, run as `TOOL SOURCE OUTPUT ARGS...`; without one the file is copied. With DEPFILE
# the tool takes a third argument, where it lists the other files that it read.
function(quorinel_content folder pattern destination)
  cmake_parse_arguments(ARG "DEPFILE" "TOOL;EXTENSION" "ARGS;DEPENDS" ${ARGN})
  file(GLOB_RECURSE names CONFIGURE_DEPENDS RELATIVE ${content_sources}/${folder}
    ${content_sources}/${folder}/${pattern})
  set(command ${CMAKE_COMMAND} -E copy)
  if(ARG_TOOL)
    set(command ${content_tools}/${ARG_TOOL})
    list(APPEND ARG_DEPENDS ${command})
  endif()
  foreach(name IN LISTS names)
    set(source ${content_sources}/${folder}/${name})
    set(output ${destination}/${name})
    if(ARG_EXTENSION)
      cmake_path(REPLACE_EXTENSION output LAST_ONLY ${ARG_EXTENSION})
    endif()
    if(ARG_DEPFILE)
      string(REPLACE "/" "." depfile ${folder}/${name}.d)
      set(ARG_ARGS ${content_work}/${depfile})
      set(depfile_option DEPFILE ${ARG_ARGS})
    endif()
    add_custom_command(OUTPUT ${output}
      COMMAND ${command} ${source} ${output} ${ARG_ARGS}
      DEPENDS ${source} ${ARG_DEPENDS}
      ${depfile_option}
      COMMENT "Building content/${folder}/${name}"
      VERBATIM)
    list(APPEND content_outputs ${output})
  endforeach()
  set(content_outputs ${content_outputs} PARENT_SCOPE)
endfunction()

function(quorinel_pictures folder destination)
  quorinel_content(${folder} *.svg ${destination} TOOL render-svg EXTENSION .png DEPFILE)
  set(content_outputs ${content_outputs} PARENT_SCOPE)
endfunction()

# Rewrites a list of paths only when it differs, so that a step which depends on it runs when a file comes or goes.
function(quorinel_record_list file)
  list(JOIN ARGN "\n" lines)
  file(CONFIGURE OUTPUT ${file} CONTENT "@lines@\n" @ONLY)
endfunction()

quorinel_pictures(art/bundles ${content_bundle_art})
set(bundle_pictures ${content_outputs})
quorinel_record_list(${content_work}/bundle_pictures.txt ${bundle_pictures})
add_custom_command(OUTPUT ${content_published}/Bundles/manifest.json
  COMMAND ${CMAKE_COMMAND} -E make_directory ${content_bundle_art}
  COMMAND ${content_tools}/make-bundles ${content_bundle_art} ${content_published}/Bundles
  DEPENDS ${bundle_pictures} ${content_work}/bundle_pictures.txt ${content_tools}/make-bundles
  COMMENT "Archiving the picture bundles"
  VERBATIM)

quorinel_pictures(art/atlas ${content_assets}/Atlas)
quorinel_pictures(art/resources ${content_assets})
quorinel_content(art/atlas *.border ${content_assets}/Atlas)
quorinel_content(art/resources *.border ${content_assets})
quorinel_content(animations *.clip ${content_assets}/Animations)
quorinel_content(timeline * ${content_assets})

quorinel_pictures(notices ${content_published}/Notice)
quorinel_content(notices *.json ${content_published}/Notice)
quorinel_content(notices *.html ${content_published}/Notice)

quorinel_content(audio/music *.abc ${content_assets}/Sounds TOOL render-music EXTENSION .ogg
  ARGS ${QUORINEL_SOUNDFONT} DEPENDS ${content_tools}/encode-sound)
quorinel_content(audio/effects *.sox ${content_assets}/Sounds TOOL render-effect EXTENSION .ogg
  DEPENDS ${content_tools}/encode-sound)
quorinel_content(video *.ffmpeg ${content_assets}/Mp4 TOOL render-video EXTENSION .mp4)

# Deletes what was made from a source that is gone.
if(EXISTS ${content_work}/outputs.txt)
  file(STRINGS ${content_work}/outputs.txt stale_outputs ENCODING UTF-8)
  list(REMOVE_ITEM stale_outputs ${content_outputs})
  foreach(output IN LISTS stale_outputs)
    cmake_path(IS_PREFIX PROJECT_BINARY_DIR ${output} is_ours)
    if(is_ours)
      file(REMOVE ${output})
    endif()
  endforeach()
endif()
quorinel_record_list(${content_work}/outputs.txt ${content_outputs})

# The packer checks that every picture, clip and sound that a table names exists, so it also runs when that set changes.
# It leaves an unchanged version file alone, hence the touch.
file(GLOB_RECURSE table_sources CONFIGURE_DEPENDS ${content_sources}/*.csv ${content_sources}/*.clip)
quorinel_record_list(${content_work}/table_sources.txt ${table_sources})
set(table_version ${content_published}/Table/0_TableVersion.txt)
add_custom_command(OUTPUT ${table_version} ${content_assets}/BaseDB.bytes
  COMMAND quorinel-pack ${QUORINEL_PACK_FLAGS} ${content_sources} ${content_published}/Table
  COMMAND ${CMAKE_COMMAND} -E copy ${content_published}/Table/BaseDB.bytes ${content_assets}/BaseDB.bytes
  COMMAND ${CMAKE_COMMAND} -E touch ${table_version} ${content_assets}/BaseDB.bytes
  DEPENDS quorinel-pack ${table_sources} ${content_work}/table_sources.txt ${content_work}/outputs.txt
  COMMENT "Packing the tables and stories"
  VERBATIM)

add_custom_target(content ALL DEPENDS ${content_outputs} ${table_version} ${content_published}/Bundles/manifest.json)
