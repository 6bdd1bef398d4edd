@echo off
rem Runs every test program of this kit, one after another; see README-tests.txt.
setlocal
echo While the tests run, they take the foreground and press keys now and then: leave the keyboard and mouse alone until the last line.
echo Your own Vantle settings are not touched: the tests work in a scratch registry key that goes at the end.
echo.
"%~dp0kit_runner.exe"
exit /b %ERRORLEVEL%
