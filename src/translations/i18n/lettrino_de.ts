<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>InstallAction</name>
    <message>
        <source>Fonts cannot be installed or uninstalled here: %1</source>
        <translation>Schriften können hier nicht installiert oder deinstalliert werden: %1</translation>
    </message>
</context>
</TS>
