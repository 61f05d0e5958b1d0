cmake_policy(SET CMP0057 NEW)
# Lays data/ out as the application folder. Files the user writes are copied
# only when missing; the rest only when the shipped copy is newer, so a file
# the user changed in the build's folder (an ingredient added, say) survives.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
set(user_files userbase.db useroz.inf snedar.ini proxy.inf lastup.upg db/user.inf
    db/base.ndx db/element.inf db/upgrade.inf db/savable.inf db/server_r.inf)
foreach(rel IN LISTS files)
  set(from ${SRC}/${rel})
  set(to ${DST}/${rel})
  set(is_user FALSE)
  if(rel IN_LIST user_files OR rel MATCHES "^(comment|server)/")
    set(is_user TRUE)
  endif()
  if(EXISTS ${to})
    if(is_user OR NOT ${from} IS_NEWER_THAN ${to})
      continue()
    endif()
  endif()
  get_filename_component(dir ${to} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${from} ${to})
endforeach()

# Comments are saved into comment/, which an installation ships empty (and git
# cannot hold an empty folder).
file(MAKE_DIRECTORY ${DST}/comment)
