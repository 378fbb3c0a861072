// placeholder until this library's sources land
