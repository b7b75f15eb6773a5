# Build steps every in-process server stand-in takes.

# widl of <base>.idl: <base>.h, <base>_i.c and <base>.tlb in GENERATED; a target <prefix>_idl and a
# static library <prefix>_interfaces with the interface and class ids.
function(comserver_idl prefix base idl generated)
  add_custom_command(
    OUTPUT ${generated}/${base}.h ${generated}/${base}_i.c ${generated}/${base}.tlb
    COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}
    COMMAND widl -m64 -I/usr/include/wine/wine/windows -L/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
            -h -H ${generated}/${base}.h -u -U ${generated}/${base}_i.c
            -t -T ${generated}/${base}.tlb ${idl} 2>/dev/null
    DEPENDS ${idl}
    COMMENT "widl ${base}.idl")
  add_custom_target(${prefix}_idl DEPENDS ${generated}/${base}.h ${generated}/${base}.tlb)
  add_library(${prefix}_interfaces STATIC ${generated}/${base}_i.c)
  add_dependencies(${prefix}_interfaces ${prefix}_idl)
  target_include_directories(${prefix}_interfaces PUBLIC ${generated})
  target_link_libraries(${prefix}_interfaces PUBLIC ole32 oleaut32 uuid)
endfunction()

# The server DLL <base>.dll (no "lib" prefix) with its type library embedded through <base>.rc.in and
# the standard entry points over the DLL's comserver::ThisServer().
set(COMSERVER_EXPORTS ${CMAKE_CURRENT_LIST_DIR}/InprocServerExports.cpp)
function(comserver_dll base generated)
  configure_file(${base}.rc.in ${generated}/${base}.rc @ONLY)
  add_library(${base} SHARED ${ARGN} ${COMSERVER_EXPORTS} ${base}.def ${generated}/${base}.rc)
  set_source_files_properties(${generated}/${base}.rc PROPERTIES OBJECT_DEPENDS ${generated}/${base}.tlb)
  set_target_properties(${base} PROPERTIES PREFIX "")
  target_link_libraries(${base} PRIVATE comserver)
endfunction()
