# The console's faces: the only console headers that code outside the console may include,
# as three sets. Everything else under console/ is the console's own (its tests, in
# tests/console/, and the fuzz targets reach inside it). The build checks every include
# (cmake/check_console_faces.cmake).

# The program's face: the console as the program sees it, and what its own headers need.
set(QUIL_PROGRAM_FACE
  console/console.h
  console/error_codes.h
  console/key_codes.h
  console/model/image_format.h)  # the picture format that show files' picture slots hold

# The frontends' host face: the ports a host fills, its side of the machine, and the model data
# a renderer reads.
set(QUIL_HOST_FACE
  console/console_host.h
  console/model/cga.h
  console/model/display_snapshot.h
  console/model/character_rom.h)

# What the users' tools may use besides: DOS names, the image format, the music parser, and the
# display model's own rules for the snapshots and pixels they make and read.
set(QUIL_TOOLS_FACE
  console/dos/dos_name.h
  console/model/image_format.h
  console/text/music_macro.h
  console/model/text_display.h
  console/model/pixel_memory.h)

# Which faces each part of the tree may include: its folder (from the top of the tree, the first
# that matches counts) and its faces.
set(QUIL_FACES_BY_FOLDER
  "src/shell/:PROGRAM"
  "src/show/:PROGRAM"
  "src/program_:PROGRAM"
  "src/frontend/desktop/:PROGRAM,HOST,TOOLS"  # a show opened by its host path: DOS names
  "src/frontend/:PROGRAM,HOST"
  "src/app/:PROGRAM,HOST"
  "src/tools/:PROGRAM,HOST,TOOLS"
  "src/convert/:PROGRAM,HOST,TOOLS"
  "tools/:PROGRAM,HOST,TOOLS"
  "bench/:PROGRAM,HOST,TOOLS"
  "tests/:PROGRAM,HOST,TOOLS")
